#include "ui/UIIsLoadingLabel.h"

#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/widgets/WidgetPanel.h"

namespace squelbo {

void UIIsLoadingLabel::OnEnable() {
    if (_panel == nullptr) {
        _panel = engine::Ref<engine::WidgetPanel>(GetComponent<engine::WidgetPanel>());
    }
    if (_panel == nullptr && !_missingLogged) {
        _missingLogged = true;
        engine::Logger::Instance().Write(engine::LogLevel::Info, "UIIsLoadingLabel needs to be on an object with a WidgetPanel",
                                         GetObject().Name());
    }
    Apply();
}

void UIIsLoadingLabel::OnFrame() { Apply(); }

void UIIsLoadingLabel::Apply() const {
    engine::WidgetPanel* panel = _panel.Get();
    if (panel == nullptr) {
        return;
    }
    const InGameController* run = InGameController::Instance();
    const bool loading = run != nullptr && run->IsLoading();
    if (panel->Enabled() != (loading == ActivateOnLoading)) {
        panel->SetEnabled(loading == ActivateOnLoading);
    }
}

} // namespace squelbo
