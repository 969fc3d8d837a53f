#include "ui/UISpriteAnimationOnEvent.h"
#include "ui/WidgetPanelManager.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("ui", [](engine::Registry& registry) {
    registry.Component<UISpriteAnimationOnEvent>("UISpriteAnimationOnEvent");
    registry.Component<WidgetPanelManager>("WidgetPanelManager");
});

} // namespace
} // namespace squelbo
