/*
 * Registers the components of the top-level flow, from splash screen and frontend to run, music
 * and save, in one call that RegisterGameTypes makes.
 */
#include "shell/FlowTypes.h"

#include "audio/MusicController.h"
#include "data/SaveData.h"
#include "frontend/FrontendController.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsController.h"
#include "services/DataConsentService.h"
#include "shell/LoadingScreenCamera.h"
#include "shell/MetaGameController.h"
#include "shell/SplashScreen.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/Registry.h"
#include "engine/render/Texture.h"
#include "engine/widgets/WidgetImage.h"

namespace squelbo {

void RegisterFlowTypes() {
    auto& registry = engine::Registry::Instance();
    registry.Component<MetaGameController>("MetaGameController");
    registry.Component<LoadingScreenCamera>("LoadingScreenCamera");

    using ScreenData = SplashScreen::ScreenData;
    // ScreenData is nested in SplashScreen and is plain data, so it goes in as a record under a
    // qualified name, ahead of the component.
    registry.Record<ScreenData>("SplashScreen.ScreenData");
    registry.Component<SplashScreen>("SplashScreen");

    registry.Component<FrontendController>("FrontendController");
    registry.Component<InGameController>("InGameController");
    registry.Component<MusicController>("MusicController");
    registry.Component<WidgetPanelManager>("WidgetPanelManager");
    registry.Component<SaveData>("SaveData");
    registry.Component<CurrentHill>("CurrentHill");

    // These three type and name pairs also stand in the "services" type list, so a renamed type or
    // name has to change in both places.
    registry.Component<DataConsentService>("DataConsentService");
    registry.Component<AnalyticsController>("AnalyticsController");
    registry.Component<AdMediationService>("AdMediationService");
}

} // namespace squelbo
