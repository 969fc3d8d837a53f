#pragma once

#include "ui/GameButtonType.h"
#include "ui/UIEventType.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace squelbo {

// A widget button's one message to the game: on its trigger it sends its event kind, target and
// button identity through UIEvents, then tells its own listeners which button fired. A disabled
// button sends nothing.
class UIButtonEvent final : public engine::Component {
public:
    enum class Trigger { OnClick = 0, OnPress = 1, OnRelease = 2 };
    using TiggerHandler = std::function<void(const std::string& triggerID)>;

    void OnClick() override;
    void OnPress(bool pressed) override;

    // Listeners of this one button; they run after the event is sent, even for an event of kind
    // None, and hear the parameter or, without one, the button object's name.
    engine::Event<const std::string&> Triggered;
    engine::Connection RegisterCallback(TiggerHandler callback) { return Triggered.Subscribe(std::move(callback)); }
    void UnregisterCallback(engine::Connection connection) { Triggered.Unsubscribe(connection); }
    void SetCallbackParam(std::string param) { _triggerParam = std::move(param); }
    const std::optional<std::string>& CallbackParam() const { return _triggerParam; }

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
        ENGINE_FIELD_AS_IS(fields, _triggerParam);
    }

private:
    void Send();

    // None is not "": an empty parameter is passed on as it is.
    std::optional<std::string> _triggerParam;
};

} // namespace squelbo
