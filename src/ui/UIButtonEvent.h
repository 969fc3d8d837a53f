#pragma once

#include "ui/GameButtonType.h"
#include "ui/UIEventType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace squelbo {

// A widget button's one message to the game: on its trigger it sends its event kind, target and
// button identity through UIEvents. A disabled button sends nothing.
class UIButtonEvent final : public engine::Component {
public:
    enum class Trigger { OnClick = 0, OnPress = 1, OnRelease = 2 };

    void OnClick() override;
    void OnPress(bool pressed) override;

    engine::Ref<engine::Object> Target;
    UIEventType EventType = UIEventType::None;
    GameButtonType ButtonType = GameButtonType::None;
    Trigger TriggerType = Trigger::OnClick;

    template <engine::FieldListOf<UIButtonEvent> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Target);
        ENGINE_FIELD(fields, EventType);
        ENGINE_FIELD_KEY(fields, ButtonType, "_GameButtonType");
        ENGINE_FIELD_KEY(fields, TriggerType, "_Trigger");
    }

private:
    void Send() const;
};

} // namespace squelbo
