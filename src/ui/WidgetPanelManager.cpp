#include "ui/WidgetPanelManager.h"

#include "foundation/LegacyEngine.h"
#include "ui/UIEvents.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace squelbo {

void WidgetPanelManager::OnCreate() {
    _instance.Register(*this);
    _subscriptions.push_back(UIEvents::PushPanel.SubscribeScoped([this](engine::Object* panel) { PushPanelOnStack(panel); }));
    _subscriptions.push_back(UIEvents::PopPanel.SubscribeScoped([this](engine::Object* panel) { PopPanelFromStack(panel); }));
    _subscriptions.push_back(UIEvents::ResetToPanel.SubscribeScoped([this](engine::Object* panel) { ResetToPanel(panel); }));
}

void WidgetPanelManager::OnDestroy() {
    _subscriptions.clear();
    _instance.Clear(*this);
}

engine::Object* WidgetPanelManager::TopPanel() const { return PanelStack.empty() ? nullptr : PanelStack.back().Get(); }

void WidgetPanelManager::ActivatePanel(engine::Object& panel) {
    LegacyEngine::SetActiveRecursively(panel, true);
    PanelActivated.Raise(&panel);
}

void WidgetPanelManager::PushPanelOnStack(engine::Object* panel) {
    if (panel == nullptr) {
        engine::LogError("ERROR! You're passing in a null panel, you silly sausage!");
        return;
    }
    PanelStack.emplace_back(panel);
    ActivatePanel(*panel);
}

void WidgetPanelManager::PopPanelFromStack(engine::Object* panel) {
    if (PanelStack.empty()) {
        engine::LogError(
            "ERROR! Any second now, you're going to be trying to look at an object in an empty stack. You won't like it.");
        return;
    }
    engine::Object* top = TopPanel();
    if (panel != top) {
        engine::LogError("ERROR! The object passed in is not the current object. It really should be, you know?");
    }
    PanelClosed.Raise(panel);
    PanelStack.pop_back();
    if (top != nullptr) {
        LegacyEngine::SetActiveRecursively(*top, false);
    }
    if (engine::Object* below = TopPanel()) {
        ActivatePanel(*below);
    }
}

void WidgetPanelManager::ResetToPanel(engine::Object* panel) {
    for (const auto& entry : PanelStack) {
        if (engine::Object* old = entry.Get(); old != nullptr && old != panel) {
            LegacyEngine::SetActiveRecursively(*old, false);
        }
    }
    PanelStack.clear();
    PushPanelOnStack(panel);
}

} // namespace squelbo
