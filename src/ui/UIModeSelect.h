#pragma once

#include "content/GameModeType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// A mode-choice button: a click makes its mode the saved current one. The button's
// UIButtonEvent, after it on the same object, then starts the game.
class UIModeSelect final : public engine::Component {
public:
    void OnClick() override;

    GameModeType Mode = GameModeType::Quest;

    template <engine::FieldListOf<UIModeSelect> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Mode);
    }
};

} // namespace squelbo
