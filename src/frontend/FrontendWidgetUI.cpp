/*
 * Registers the world map's panel directory as the current instance and answers which panels block
 * touches on the 3-D world.
 */
#include "frontend/FrontendWidgetUI.h"

namespace squelbo {

void FrontendWidgetUI::OnAwake() {
    _instance.Register(*this);
    _preventsWorldInteraction = WidgetPanelManager::FrontendPanelPreventsWorldInteraction.Set(
        [this](engine::Object* panel) { return PanelPreventsWorldInteraction(panel); });
}

void FrontendWidgetUI::OnDestroy() {
    _preventsWorldInteraction.Release();
    _instance.Clear(*this);
}

bool FrontendWidgetUI::PanelPreventsWorldInteraction(const engine::Object* panel) const {
    // The null test comes first because an unassigned MenuPanel or CreditsPanel is null too and
    // would otherwise match.
    return panel != nullptr && (panel == MenuPanel.Get() || panel == CreditsPanel.Get());
}

void FrontendWidgetUI::OnRunStarted() {
    if (WidgetPanelManager* panels = WidgetPanelManager::Instance()) {
        panels->ResetToPanel(StartPanel.Get());
    }
}

} // namespace squelbo
