#include "shell/ComponentManager.h"
#include "shell/FrontendComponentManager.h"
#include "shell/HillComponentManager.h"
#include "shell/InGameComponentManager.h"
#include "shell/LoadingScreenCamera.h"
#include "shell/MetaGameController.h"
#include "shell/QuibComponentManager.h"
#include "shell/SplashScreen.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"
#include "engine/render/Texture.h"

namespace squelbo {
namespace {

const engine::TypeList types("shell", [](engine::Registry& registry) {
    registry.Component<ComponentManager>("ComponentManager");
    registry.Component<FrontendComponentManager>("FrontendComponentManager").Base<ComponentManager>();
    registry.Component<QuibComponentManager>("QuibComponentManager").Base<ComponentManager>();
    registry.Component<InGameComponentManager>("InGameComponentManager").Base<ComponentManager>();
    registry.Component<HillComponentManager>("HillComponentManager").Base<ComponentManager>();
    registry.Component<MetaGameController>("MetaGameController");
    registry.Component<LoadingScreenCamera>("LoadingScreenCamera");
    registry.Record<SplashScreen::ScreenData>("SplashScreen.ScreenData");
    registry.Component<SplashScreen>("SplashScreen");
});

} // namespace
} // namespace squelbo
