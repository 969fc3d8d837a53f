/*
 * Turns run state changes and button presses into resets of the widget panel stack. OnCreate
 * registers the instance, the world-interaction hook and the two subscriptions. From then on the
 * events arrive at OnStateChanged and OnButtonPressed, which choose a panel and hand it to
 * ResetStackTo. The pause button and a move to the background meet in GoToPauseMenu, which pauses
 * the run before it changes the stack.
 */
#include "screens/InGameWidgetUI.h"

#include "ui/UIEvents.h"

namespace squelbo {

using RunState = InGameController::State;

void InGameWidgetUI::OnCreate() {
    _instance.Register(*this);
    _preventsWorldInteraction = WidgetPanelManager::InGamePanelPreventsWorldInteraction.Set(
        [this](engine::Object* panel) { return PanelPreventsWorldInteraction(panel); });
    _subscriptions.push_back(
        InGameController::StateChanged.SubscribeScoped([this](RunState state) { OnStateChanged(state); }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
}

void InGameWidgetUI::OnDestroy() {
    _subscriptions.clear();
    _preventsWorldInteraction.Release();
    _instance.Clear(*this);
}

bool InGameWidgetUI::PanelPreventsWorldInteraction(engine::Object* panel) const {
    // The null test matters when PausePanel is unset: without it a null panel would match and
    // count as blocking.
    return panel != nullptr && panel == PausePanel.Get();
}

void InGameWidgetUI::GoToPauseMenu() {
    if (InGameController* run = InGameController::Instance()) {
        run->Pause(true);
    }
    ResetStackTo(PausePanel.Get());
    PauseMenuShownEvent.Raise();
}

void InGameWidgetUI::ResetStackTo(engine::Object* panel) {
    if (WidgetPanelManager* panels = WidgetPanelManager::Instance()) {
        panels->ResetToPanel(panel);
    }
}

void InGameWidgetUI::OnStateChanged(RunState state) {
    if (state == RunState::Quib) {
        ResetStackTo(QuibPanel.Get());
    } else if (state == RunState::WaitingToRoll) {
        ResetStackTo(MainPanel.Get());
    }
}

void InGameWidgetUI::OnButtonPressed(GameButtonType button) {
    if (button == GameButtonType::Pause) {
        GoToPauseMenu();
        return;
    }
    if (button != GameButtonType::Back) {
        return;
    }
    const WidgetPanelManager* panels = WidgetPanelManager::Instance();
    const engine::Object* top = panels != nullptr ? panels->TopPanel() : nullptr;
    // A top panel that isn't null means the manager exists, so reading ModeChoicePanel here needs
    // no second test. Back on other panels, the pause menu included, does nothing here.
    if (top != nullptr && (top == QuibPanel.Get() || top == panels->ModeChoicePanel.Get())) {
        ResetStackTo(MainPanel.Get());
    }
}

// Only a move to the background pauses; coming back leaves the menu up for the player.
void InGameWidgetUI::OnAppPause(bool paused) {
    const InGameController* run = InGameController::Instance();
    // A run that is already paused is left alone, so its current panels aren't reset.
    if (!paused || run == nullptr || !run->CanPause() || run->Paused) {
        return;
    }
    GoToPauseMenu();
}

} // namespace squelbo
