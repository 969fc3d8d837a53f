#pragma once

#include "ui/WidgetPanelManagerHook.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class AnimationState;
class Object;
} // namespace engine

namespace squelbo {

class UIPanelPopup;
class UIPanelTransitionBasic;
class WidgetPanelController;
struct WidgetPopUpData;

// The stack of widget panels: the top panel is shown and takes input; the panels beneath stay
// shown with their input off. Panels play their transitions on the way in and out, and a pop
// completes once the outgoing panel's transition says so or its clips have stopped. It also
// holds the loading, mode-choice and download-classic panels of the scene.
class WidgetPanelManager final : public engine::Component {
public:
    enum class State { Idle = 0, WaitForTransitionInAnimToFinish = 1, WaitForTransitionOutAnimToFinish = 2 };
    enum class TransitionType { activateRecursively = 0, activateParentPanelOnly = 1 };

    static constexpr std::string_view TransitionInSubString = "TransIn";
    static constexpr std::string_view TransitionOutSubString = "TransOut";

    // Asked in this order by CurrentPanelPreventsWorldInteraction: the world map's own state
    // (a true answer blocks, a false one asks on), then the top panel against the front end's
    // screens, then against the run's screens (either answer stands).
    static inline WidgetPanelManagerHook<> WorldMapStatePreventsWorldInteraction;
    static inline WidgetPanelManagerHook<engine::Object*> FrontendPanelPreventsWorldInteraction;
    static inline WidgetPanelManagerHook<engine::Object*> InGamePanelPreventsWorldInteraction;

    static WidgetPanelManager* Instance() { return _instance.Get(); }

    static inline engine::Event<engine::Object*> PanelActivated;
    static inline engine::Event<engine::Object*> PanelClosed;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void PushPanelOnStack(engine::Object* panel);
    // The panel named should be the top one; the top one goes either way.
    void PopPanelFromStack(engine::Object* panel);
    void ResetToPanel(engine::Object* panel);
    // A transition's report that its panel's way out has ended. Only the report for the panel
    // whose turn-off is pending, while it is still the top, completes the pop.
    void PanelTransitionOffFinished(engine::Object* panel);

    void ShowPopup(UIPanelPopup* popup, WidgetPopUpData data);
    void HidePopup();

    // None when the stack is empty (or its top was destroyed).
    engine::Object* TopPanel() const;
    std::size_t StackDepth() const { return PanelStack.size(); }
    const std::vector<engine::Ref<engine::Object>>& Stack() const { return PanelStack; }
    State CurrentState() const { return _state; }
    UIPanelPopup* Popup() const;

    bool CurrentPanelPreventsWorldInteraction() const;

    engine::Ref<engine::Object> LoadingPanel;
    engine::Ref<engine::Object> ModeChoicePanel;
    engine::Ref<engine::Object> DownloadClassicPanel;

    template <engine::FieldListOf<WidgetPanelManager> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, LoadingPanel);
        ENGINE_FIELD(fields, ModeChoicePanel);
        ENGINE_FIELD(fields, DownloadClassicPanel);
    }

private:
    struct PendingTurnOff {
        engine::Ref<engine::Object> Panel;
        std::uint64_t Id = 0; // 0: none pending
    };

    static TransitionType TypeOf(const engine::Object& panel);
    static const WidgetPanelController* ControllerOf(const engine::Object& panel);
    static std::vector<UIPanelTransitionBasic*> TransitionsOf(engine::Object& panel);
    static bool HasTransition(engine::Object& panel);

    void ActivatePanel(engine::Object& panel);
    void DeactivatePanel(engine::Object& panel);
    void TurnPanelInteractionsOn(engine::Object& panel, bool on);
    // True when the panel that came on started its in-transition.
    bool TurnTopPanelOn();
    void TransitionTopPanelOn(engine::Object& panel);
    void StartTurningTopPanelOff();
    // True when the panel that came on in its place started its in-transition.
    bool TurnTopPanelOff();
    void FinishTurnOff();
    void PlayClips(engine::Object& panel, std::string_view fragment);
    void ClearClips();
    bool AnyClipPlaying();

    std::vector<engine::Ref<engine::Object>> PanelStack;
    engine::Ref<UIPanelPopup> PopupPanel;
    bool _transitionNextPanelOn = false;
    State _state = State::Idle;
    std::vector<engine::Ref<engine::Animation>> _currentTransitionAnimation;
    std::vector<engine::AnimationState*> _currentTransitionAnimStates;
    PendingTurnOff _pending;
    std::uint64_t _lastTurnOffId = 0;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<WidgetPanelManager> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "WidgetPanelManager created twice. Here.", true}};
};

} // namespace squelbo
