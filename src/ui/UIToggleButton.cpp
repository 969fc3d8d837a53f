#include "ui/UIToggleButton.h"

#include "engine/core/Object.h"

namespace squelbo {

void UIToggleButton::OnStart() { FindTarget(); }

engine::WidgetSprite* UIToggleButton::FindTarget() {
    if (!Target) {
        // Inactive children count: a screen may set the option while its panel is still hidden.
        Target = engine::Ref<engine::WidgetSprite>(GetObject().GetComponentInChildren<engine::WidgetSprite>(true));
    }
    return Target.Get();
}

void UIToggleButton::SetOn(bool on) {
    _isOn = on;
    Show();
}

void UIToggleButton::OnClick() {
    if (FindTarget() == nullptr) {
        return;
    }
    _isOn = !_isOn;
    Show();
    if (OnToggle) {
        OnToggle(_isOn);
    }
}

void UIToggleButton::Show() {
    if (engine::WidgetSprite* target = FindTarget()) {
        target->SetSpriteName(_isOn ? OnSprite : OffSprite);
    }
}

} // namespace squelbo
