#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"

#include <functional>
#include <string>

namespace squelbo {

// A two-state button showing one sprite when on and another when off. A click flips it and
// tells the game; SetOn only shows a state the game already holds.
class UIToggleButton final : public engine::Component {
public:
    using ToggleDelegate = std::function<void(bool on)>;

    // The first widget sprite on the object or under it when content names none.
    engine::Ref<engine::WidgetSprite> Target;
    std::string OnSprite;
    std::string OffSprite;
    ToggleDelegate OnToggle;

    template <engine::FieldListOf<UIToggleButton> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, Target, "target");
        ENGINE_FIELD_KEY(fields, OnSprite, "onSprite");
        ENGINE_FIELD_KEY(fields, OffSprite, "offSprite");
    }

    void OnStart() override;
    void OnClick() override;

    // Does not call OnToggle. Works before the button has started, as screens set the saved
    // option while they build.
    void SetOn(bool on);
    bool IsOn() const { return _isOn; }

private:
    engine::WidgetSprite* FindTarget();
    void Show();

    bool _isOn = false;
};

} // namespace squelbo
