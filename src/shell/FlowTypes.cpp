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
    registry.Record<ScreenData>("SplashScreen.ScreenData")
        .Field("_PauseBeforeFadeInTime", &ScreenData::_PauseBeforeFadeInTime)
        .Field("_FadeInTime", &ScreenData::_FadeInTime)
        .Field("_HoldTime", &ScreenData::_HoldTime)
        .Field("_FadeOutTime", &ScreenData::_FadeOutTime)
        .Field("_FadeIn", &ScreenData::_FadeIn)
        .Field("_FadeOut", &ScreenData::_FadeOut)
        .Field("_Texture", &ScreenData::_Texture);
    registry.Component<SplashScreen>("SplashScreen").Field("_Screens", &SplashScreen::_Screens);

    registry.Component<FrontendController>("FrontendController");
    registry.Component<InGameController>("InGameController")
        .Field("_MinTipReadingTime", &InGameController::_MinTipReadingTime);
    registry.Component<MusicController>("MusicController");
    registry.Component<WidgetPanelManager>("WidgetPanelManager")
        .Field("_LoadingPanel", &WidgetPanelManager::_LoadingPanel)
        .Field("_ModeChoicePanel", &WidgetPanelManager::_ModeChoicePanel)
        .Field("_DownloadClassicPanel", &WidgetPanelManager::_DownloadClassicPanel);
    registry.Component<SaveData>("SaveData");
    registry.Component<CurrentHill>("CurrentHill");

    registry.Component<DataConsentService>("DataConsentService");
    registry.Component<AnalyticsController>("AnalyticsController");
    registry.Component<AdMediationService>("AdMediationService")
        .Field("_androidAppKey", &AdMediationService::_androidAppKey)
        .Field("_iosAppKey", &AdMediationService::_iosAppKey)
        .Field("_androidInterstitialAdUnitId", &AdMediationService::_androidInterstitialAdUnitId)
        .Field("_iosInterstitialAdUnitId", &AdMediationService::_iosInterstitialAdUnitId)
        .Field("_interstitialPlacementName", &AdMediationService::_interstitialPlacementName)
        .Field("_pauseGameWhileShowing", &AdMediationService::_pauseGameWhileShowing);
}

} // namespace squelbo
