#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/core/Component.h"

namespace engine {
class WidgetLabel;
}

namespace squelbo {

// How far the player is through the current hill's quest list, "2/10"; refreshed each time the
// label is enabled.
class UICurrentQuestProgressLabel final : public engine::Component {
public:
    void OnEnable() override;

private:
    UISiblingComponent<engine::WidgetLabel> _label;
};

} // namespace squelbo
