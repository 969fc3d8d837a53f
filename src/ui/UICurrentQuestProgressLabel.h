#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    engine::Ref<engine::WidgetLabel> _label;
    bool _missingLogged = false;
};

} // namespace squelbo
