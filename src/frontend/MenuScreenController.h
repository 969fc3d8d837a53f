/*
 * Keeps one entry of a menu panel in step with the consent service. Visibility is worked out on
 * enabling and again when the panel stack reports this panel on, and a press opens the service's
 * form.
 */
#pragma once

#include "ui/WidgetPanelController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace squelbo {

class UIButtonEvent;

// The options menu: shows the privacy-settings entry only where the consent service needs one.
class MenuScreenController final : public WidgetPanelController {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<UIButtonEvent> PrivacySettingsButton;
    engine::Ref<engine::Object> PrivacySettingsObject;

    template <engine::FieldListOf<MenuScreenController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PrivacySettingsButton);
        ENGINE_FIELD(fields, PrivacySettingsObject);
    }

private:
    void ShowPrivacyEntry();
    static void OnPrivacySettingsPressed(const std::string& triggerID);

    // Lives from OnCreate to OnDestroy, so it outlasts disabling; the panel subscription below
    // lasts only while enabled.
    engine::Connection _privacyPressed;
    engine::ScopedConnection _panelActivated;
};

} // namespace squelbo
