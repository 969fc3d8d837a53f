#include "frontend/MenuScreenController.h"

#include "foundation/LegacyEngine.h"
#include "services/DataConsentService.h"
#include "ui/UIButtonEvent.h"

namespace squelbo {

void MenuScreenController::OnCreate() {
    if (UIButtonEvent* button = PrivacySettingsButton.Get()) {
        _privacyPressed = button->RegisterCallback(&MenuScreenController::OnPrivacySettingsPressed);
    }
}

void MenuScreenController::OnDestroy() {
    if (UIButtonEvent* button = PrivacySettingsButton.Get()) {
        button->UnregisterCallback(_privacyPressed);
    }
}

// The panel stack activates the root first and every child after it, which would show the
// privacy entry again; it is chosen once more when the stack reports the panel on.
void MenuScreenController::OnEnable() {
    LegacyEngine::SetActiveRecursively(GetObject(), true);
    ShowPrivacyEntry();
    _panelActivated = WidgetPanelManager::PanelActivated.SubscribeScoped([this](engine::Object* panel) {
        if (panel == &GetObject()) {
            ShowPrivacyEntry();
        }
    });
}

void MenuScreenController::OnDisable() { _panelActivated.Disconnect(); }

void MenuScreenController::ShowPrivacyEntry() {
    const DataConsentService* consent = DataConsentService::Instance();
    LegacyEngine::SetActiveRecursively(PrivacySettingsObject, consent != nullptr && consent->RequiresPrivacyOptionsEntryPoint);
}

void MenuScreenController::OnPrivacySettingsPressed(const std::string& /*triggerID*/) {
    if (DataConsentService* consent = DataConsentService::Instance()) {
        consent->ShowPrivacyOptionsForm();
    }
}

} // namespace squelbo
