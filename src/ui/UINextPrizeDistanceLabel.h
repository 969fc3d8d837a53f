#pragma once

#include "ui/UISiblingComponent.h"

#include "engine/core/Component.h"

namespace engine {
class WidgetLabel;
}

namespace squelbo {

// The metres still to fly on the current hill for its next prize, -1 when none is left;
// refreshed each time the label is enabled.
class UINextPrizeDistanceLabel final : public engine::Component {
public:
    void OnEnable() override;

private:
    UISiblingComponent<engine::WidgetLabel> _label;
};

} // namespace squelbo
