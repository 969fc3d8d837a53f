#include "ui/WidgetPanelManager.h"

#include "foundation/LegacyEngine.h"
#include "ui/UIEvents.h"
#include "ui/UIPanelPopup.h"
#include "ui/UIPanelTransition.h"
#include "ui/UIPanelTransitionBasic.h"
#include "ui/WidgetPanelController.h"
#include "ui/WidgetPopUpData.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace squelbo {
namespace {

constexpr std::string_view NotCurrentError =
    "ERROR! The object passed in is not the current object. It really should be, you know?";

// Calls visit(component) for every T on the object and its descendants that are active now,
// self first, then depth first in child order.
template <class T, class F>
void ForEachActive(engine::Object& object, F&& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            visit(*match);
        }
    }
    for (engine::Object* child : object.Children()) {
        ForEachActive<T>(*child, visit);
    }
}

} // namespace

void WidgetPanelManager::OnCreate() {
    _instance.Register(*this);
    _state = State::Idle;
    _currentTransitionAnimation.reserve(4);
    _currentTransitionAnimStates.reserve(4);
    // Panels wait inactive until they are first shown, so their transitions are checked now.
    for (UIPanelTransition* transition : GetObject().GetComponentsInChildren<UIPanelTransition>(true)) {
        transition->CheckContent();
    }
    _subscriptions.push_back(UIEvents::PushPanel.SubscribeScoped([this](engine::Object* panel) { PushPanelOnStack(panel); }));
    _subscriptions.push_back(UIEvents::PopPanel.SubscribeScoped([this](engine::Object* panel) { PopPanelFromStack(panel); }));
    _subscriptions.push_back(UIEvents::ResetToPanel.SubscribeScoped([this](engine::Object* panel) { ResetToPanel(panel); }));
    _subscriptions.push_back(UIEvents::PanelTransitionOffFinished.SubscribeScoped(
        [this](engine::Object* panel) { PanelTransitionOffFinished(panel); }));
}

void WidgetPanelManager::OnDestroy() {
    _subscriptions.clear();
    _instance.Clear(*this);
}

engine::Object* WidgetPanelManager::TopPanel() const { return PanelStack.empty() ? nullptr : PanelStack.back().Get(); }

UIPanelPopup* WidgetPanelManager::Popup() const { return PopupPanel.Get(); }

const WidgetPanelController* WidgetPanelManager::ControllerOf(const engine::Object& panel) {
    return panel.GetComponent<WidgetPanelController>();
}

WidgetPanelManager::TransitionType WidgetPanelManager::TypeOf(const engine::Object& panel) {
    const WidgetPanelController* controller = ControllerOf(panel);
    return controller != nullptr ? controller->TransitionType : TransitionType::activateRecursively;
}

std::vector<UIPanelTransitionBasic*> WidgetPanelManager::TransitionsOf(engine::Object& panel) {
    std::vector<UIPanelTransitionBasic*> transitions;
    ForEachActive<UIPanelTransitionBasic>(panel, [&transitions](UIPanelTransitionBasic& transition) {
        transitions.push_back(&transition);
    });
    return transitions;
}

bool WidgetPanelManager::HasTransition(engine::Object& panel) {
    bool found = false;
    ForEachActive<UIPanelTransitionBasic>(panel, [&found](UIPanelTransitionBasic&) { found = true; });
    return found;
}

void WidgetPanelManager::ActivatePanel(engine::Object& panel) {
    if (TypeOf(panel) == TransitionType::activateParentPanelOnly) {
        panel.SetActive(true);
        return;
    }
    LegacyEngine::SetActiveRecursively(panel, true);
    TurnPanelInteractionsOn(panel, true);
    PanelActivated.Raise(&panel);
}

void WidgetPanelManager::DeactivatePanel(engine::Object& panel) {
    if (TypeOf(panel) == TransitionType::activateParentPanelOnly) {
        panel.SetActive(false);
        return;
    }
    LegacyEngine::SetActiveRecursively(panel, false);
}

// The widget toolkit delivers touches only to enabled colliders, so this is the panel's input.
void WidgetPanelManager::TurnPanelInteractionsOn(engine::Object& panel, bool on) {
    if (TypeOf(panel) == TransitionType::activateParentPanelOnly) {
        return;
    }
    ForEachActive<engine::Collider>(panel, [on](engine::Collider& collider) { collider.SetEnabled(on); });
}

bool WidgetPanelManager::TurnTopPanelOn() {
    engine::Object* top = TopPanel();
    if (top == nullptr) {
        return false;
    }
    ActivatePanel(*top);
    if (!_transitionNextPanelOn) {
        return false;
    }
    // Cleared first: a listener of the transition's events may push the next panel.
    _transitionNextPanelOn = false;
    TransitionTopPanelOn(*top);
    return true;
}

void WidgetPanelManager::TransitionTopPanelOn(engine::Object& panel) {
    for (UIPanelTransitionBasic* transition : TransitionsOf(panel)) {
        transition->TransitionOn();
    }
    PlayClips(panel, TransitionInSubString);
    _state = State::WaitForTransitionInAnimToFinish;
}

void WidgetPanelManager::PlayClips(engine::Object& panel, std::string_view fragment) {
    const WidgetPanelController* controller = ControllerOf(panel);
    if (controller != nullptr && controller->SurpressAutoAnimations) {
        return;
    }
    ForEachActive<engine::Animation>(panel, [this, fragment](engine::Animation& animation) {
        // A disabled clip component never advances; waiting for it would never end.
        if (!animation.Enabled()) {
            return;
        }
        for (const auto& state : animation.States()) {
            if (state->Name().find(fragment) == std::string::npos) {
                continue;
            }
            state->SetTime(0);
            state->SetSpeed(1);
            animation.Play(state->Name());
            _currentTransitionAnimation.emplace_back(&animation);
            _currentTransitionAnimStates.push_back(state.get());
        }
    });
}

void WidgetPanelManager::ClearClips() {
    _currentTransitionAnimation.clear();
    _currentTransitionAnimStates.clear();
}

bool WidgetPanelManager::AnyClipPlaying() {
    for (std::size_t i = 0; i < _currentTransitionAnimation.size(); ++i) {
        engine::Animation* animation = _currentTransitionAnimation[i].Get();
        if (animation != nullptr && animation->IsPlaying(_currentTransitionAnimStates[i]->Name())) {
            return true;
        }
    }
    return false;
}

void WidgetPanelManager::StartTurningTopPanelOff() {
    engine::Object* top = TopPanel();
    if (top == nullptr) {
        FinishTurnOff(); // a destroyed panel has nothing to play: its entry just goes
        return;
    }
    const std::uint64_t id = ++_lastTurnOffId;
    _pending = PendingTurnOff{engine::Ref<engine::Object>(top), id};
    const engine::Ref<engine::Object> remembered(top);
    for (UIPanelTransitionBasic* transition : TransitionsOf(*top)) {
        transition->TransitionOff();
    }
    if (_pending.Id != id) {
        return; // a transition reported at once (the pop is complete), or a push overtook it
    }
    engine::Object* panel = remembered.Get();
    if (panel == nullptr) {
        return;
    }
    PlayClips(*panel, TransitionOutSubString);
    TurnPanelInteractionsOn(*panel, false);
    _state = State::WaitForTransitionOutAnimToFinish;
}

bool WidgetPanelManager::TurnTopPanelOff() {
    if (engine::Object* top = TopPanel()) {
        DeactivatePanel(*top);
    }
    if (!PanelStack.empty()) {
        PanelStack.pop_back();
    }
    return !PanelStack.empty() && TurnTopPanelOn();
}

// Ends the pending turn-off: the panel goes, the one beneath comes on, and unless that one
// started an in-transition (a reset), nothing is awaited any more.
void WidgetPanelManager::FinishTurnOff() {
    _pending = PendingTurnOff{};
    if (!TurnTopPanelOff()) {
        ClearClips();
        _state = State::Idle;
    }
}

void WidgetPanelManager::PanelTransitionOffFinished(engine::Object* panel) {
    // One report per turn-off, for its own panel, while that panel is still on top: a second
    // transition of the same panel, or a late report after a push, would remove another panel.
    if (_pending.Id == 0 || panel == nullptr || panel != _pending.Panel.Get() || panel != TopPanel()) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, NotCurrentError,
                                         panel != nullptr ? std::string_view(panel->Name()) : GetObject().Name());
        return;
    }
    FinishTurnOff();
}

void WidgetPanelManager::PushPanelOnStack(engine::Object* panel) {
    if (panel == nullptr) {
        engine::LogError("ERROR! You're passing in a null panel, you silly sausage!");
        return;
    }
    if (engine::Object* top = TopPanel()) {
        TurnPanelInteractionsOn(*top, false);
    }
    // A pop still waiting is overtaken: its panel stays beneath the new one.
    _pending = PendingTurnOff{};
    PanelStack.emplace_back(panel);
    _transitionNextPanelOn = true;
    TurnTopPanelOn();
}

void WidgetPanelManager::PopPanelFromStack(engine::Object* panel) {
    if (PanelStack.empty()) {
        engine::LogError(
            "ERROR! Any second now, you're going to be trying to look at an object in an empty stack. You won't like it.");
        return;
    }
    if (panel != TopPanel()) {
        engine::LogError(NotCurrentError);
    }
    if (UIPanelPopup* popup = PopupPanel.Get(); popup != nullptr && panel == &popup->GetObject()) {
        // Forgotten before the callback runs, so a callback that shows the next popup keeps it.
        std::function<void()> closed = popup->Data() ? popup->Data()->OnClosedCallback : nullptr;
        PopupPanel.Reset();
        if (closed) {
            closed();
        }
    }
    if (panel != nullptr) {
        PanelClosed.Raise(panel);
    }
    StartTurningTopPanelOff();
}

void WidgetPanelManager::ResetToPanel(engine::Object* panel) {
    if (panel == nullptr) {
        engine::LogError("ERROR! You're passing in a null panel, you silly sausage!");
        return;
    }
    _transitionNextPanelOn = true;
    engine::Object* noted = TopPanel();
    const engine::Ref<engine::Object> notedRef(noted);
    while (!PanelStack.empty()) {
        engine::Object* entry = PanelStack.back().Get();
        PanelStack.pop_back();
        if (entry != nullptr && entry != noted) {
            DeactivatePanel(*entry);
        }
    }
    if (noted == nullptr) {
        PushPanelOnStack(panel);
        return;
    }
    // Plain stack entries: the noted panel goes with its out-transition, then the target
    // comes on with its in-transition.
    PanelStack.emplace_back(panel);
    PanelStack.push_back(notedRef);
    PopPanelFromStack(noted);
}

void WidgetPanelManager::OnFrame() {
    if (_state == State::Idle || AnyClipPlaying()) {
        return;
    }
    if (_state == State::WaitForTransitionInAnimToFinish) {
        ClearClips();
        _state = State::Idle;
        return;
    }
    if (PanelStack.empty()) {
        ClearClips();
        _state = State::Idle;
        return;
    }
    // A panel with a transition finishes when that transition reports; a destroyed top panel
    // has none left to report, so its entry goes now.
    engine::Object* top = TopPanel();
    if (top == nullptr || !HasTransition(*top)) {
        FinishTurnOff();
    }
}

void WidgetPanelManager::ShowPopup(UIPanelPopup* popup, WidgetPopUpData data) {
    PopupPanel = engine::Ref<UIPanelPopup>(popup);
    if (popup == nullptr) {
        return;
    }
    popup->SetData(std::move(data));
    PushPanelOnStack(&popup->GetObject());
}

void WidgetPanelManager::HidePopup() {
    if (UIPanelPopup* popup = PopupPanel.Get()) {
        PopPanelFromStack(&popup->GetObject());
    }
}

bool WidgetPanelManager::CurrentPanelPreventsWorldInteraction() const {
    if (WorldMapStatePreventsWorldInteraction.IsSet() && WorldMapStatePreventsWorldInteraction()) {
        return true;
    }
    engine::Object* top = TopPanel();
    if (top != nullptr && (top == ModeChoicePanel.Get() || top == DownloadClassicPanel.Get())) {
        return true;
    }
    if (FrontendPanelPreventsWorldInteraction.IsSet()) {
        return FrontendPanelPreventsWorldInteraction(top);
    }
    if (InGamePanelPreventsWorldInteraction.IsSet()) {
        return InGamePanelPreventsWorldInteraction(top);
    }
    return false;
}

} // namespace squelbo
