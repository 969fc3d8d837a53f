/*
 * Compares the run's loading state with the configured one on enable and on each frame, and
 * switches the panel when they disagree.
 */
#include "ui/UIIsLoadingLabel.h"

#include "run/InGameController.h"

#include "engine/widgets/WidgetPanel.h"

namespace squelbo {

void UIIsLoadingLabel::OnEnable() {
    _panel.Find(*this, "UIIsLoadingLabel needs to be on an object with a WidgetPanel");
    Apply();
}

void UIIsLoadingLabel::OnFrame() { Apply(); }

void UIIsLoadingLabel::Apply() const {
    engine::WidgetPanel* panel = _panel.Get();
    if (panel == nullptr) {
        return;
    }
    const InGameController* run = InGameController::Instance();
    // No run counts as not loading, so the panel is then shown if ActivateOnLoading is false.
    const bool loading = run != nullptr && run->IsLoading();
    if (panel->Enabled() != (loading == ActivateOnLoading)) {
        panel->SetEnabled(loading == ActivateOnLoading);
    }
}

} // namespace squelbo
