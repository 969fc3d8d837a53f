#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    engine::Ref<engine::WidgetLabel> _label;
    bool _missingLogged = false;
};

} // namespace squelbo
