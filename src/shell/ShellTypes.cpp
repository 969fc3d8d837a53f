/*
 * Gives the engine's registry the names of the shell's components and of the splash screen's
 * picture record, through a list built as a static object that nothing here calls directly.
 */
#include "shell/LoadingScreenCamera.h"
#include "shell/MetaGameController.h"
#include "shell/SplashScreen.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"
#include "engine/render/Texture.h"

namespace squelbo {
namespace {

const engine::TypeList types("shell", [](engine::Registry& registry) {
    registry.Component<MetaGameController>("MetaGameController");
    registry.Component<LoadingScreenCamera>("LoadingScreenCamera");
    registry.Record<SplashScreen::ScreenData>("SplashScreen.ScreenData");
    registry.Component<SplashScreen>("SplashScreen");
});

} // namespace
} // namespace squelbo
