/*
 * Makes the ball's components and its one record known to the content registry, each under a fixed
 * name. The list is a namespace-scope constant, so it is built during static initialisation and no
 * code here calls it.
 */
#include "ball/ParticleSettings.h"
#include "ball/PowerUpManager.h"
#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/Tumbix.h"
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
    // The only type here with an explicit update priority; its place in the order comes from
    // UpdateOrder.
    registry.Component<Tumbix>("Tumbix").Priority(UpdateOrder::Tumbix);
    registry.Component<TumbixShadow>("TumbixShadow");
    // Squash marks and zoom levels.
    registry.Component<SquashMark>("SquashMark");
    registry.Component<ZoomLevel>("ZoomLevel");
    registry.Component<ZoomEffect>("ZoomEffect");
    registry.Record<ParticleSettings>("ParticleSettings");
});

} // namespace
} // namespace squelbo
