#pragma once

#include "ui/WidgetPanelController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace squelbo {

class UIButtonEvent;

// The options menu: shows the privacy-settings entry only where the consent service needs one.
class MenuScreenController final : public WidgetPanelController {
public:
    engine::Ref<UIButtonEvent> PrivacySettingsButton;
    engine::Ref<engine::Object> PrivacySettingsObject;

    template <engine::FieldListOf<MenuScreenController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PrivacySettingsButton);
        ENGINE_FIELD(fields, PrivacySettingsObject);
    }
};

} // namespace squelbo
