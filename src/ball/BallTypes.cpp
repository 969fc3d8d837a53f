#include "ball/ParticleSettings.h"
#include "ball/PowerPlayLauncher.h"
#include "ball/PowerUpManager.h"
#include "ball/SplatFingerController.h"
#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/Tumbix.h"
#include "ball/TumbixFlame.h"
#include "ball/TumbixShadow.h"
#include "ball/ZoomEffect.h"
#include "ball/ZoomLevel.h"
#include "foundation/UpdateOrder.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("ball", [](engine::Registry& registry) {
    registry.Component<PowerUpManager>("PowerUpManager");
    registry.Component<SquashMarkController>("SquashMarkController");
    registry.Component<Tumbix>("Tumbix").Priority(UpdateOrder::Tumbix);
    registry.Component<TumbixShadow>("TumbixShadow");
    // Squash marks and zoom levels.
    registry.Component<SquashMark>("SquashMark");
    registry.Component<ZoomLevel>("ZoomLevel");
    registry.Component<ZoomEffect>("ZoomEffect");
    registry.Record<ParticleSettings>("ParticleSettings");
    // The power-ups' effects and the power-play launcher.
    registry.Component<TumbixFlame>("TumbixFlame");
    registry.Component<SplatFingerController>("SplatFingerController");
    registry.Component<PowerPlayLauncher>("PowerPlayLauncher");
});

} // namespace
} // namespace squelbo
