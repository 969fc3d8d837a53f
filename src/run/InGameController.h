#pragma once

#include "engine/content/FieldList.h"
#include "engine/content/SceneManager.h"
#include "engine/core/AsyncOp.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace squelbo {

// The controller of one run, living for the whole game beside the meta-game controller. So far
// it loads the run's two scenes, drives their managers through initialise and reset, and waits
// out the minimum tip-reading time; rolling, flight and results come with the run itself.
class InGameController final : public engine::Component {
public:
    enum class State {
        NotStarted = 0,
        Loading = 1,
        ResettingForRun = 2,
        WaitingToRoll = 3,
        RollingTop = 4,
        RollingApproach = 5,
        RollingFinalMoments = 6,
        Flying = 7,
        Landed = 8,
        ShowingResults = 9,
        ConsumedByAvalanche = 10,
        ShowingResultsGameOver = 11,
        Quib = 12,
    };

    static InGameController* Instance() { return _instance.Get(); }

    static inline engine::Event<State> StateChanged;
    static inline engine::Event<> ReturnToFrontendRequested;
    static inline engine::Event<> PlayPressedEvent;
    static inline engine::Event<> PausedEvent;
    static inline engine::Event<> UnpausedEvent;

    static std::string HillSceneName(int hillId);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Begins a run on the current hill: loads the run's scenes, or resets them when loaded.
    void StartRun();
    void StartLoading();
    void ResetForRun(bool delayForMinReadingTime);
    // Unloads the run side and closes the prize machine down.
    void CloseDown();
    void PressedPlay() { PlayPressedEvent.Raise(); }
    void OnReturnToFrontendRequested(engine::Object* panel);

    void SetState(State state);
    void Pause(bool pauseGouges);
    void Unpause();

    State CurrentState() const { return _currentState; }
    bool IsLoading() const { return _currentState == State::Loading; }
    bool ReadyToShow() const { return _currentState > State::ResettingForRun; }
    bool CanFlick() const { return _currentState == State::RollingApproach || _currentState == State::RollingFinalMoments; }
    bool IsRolling() const { return _currentState >= State::RollingTop && _currentState <= State::RollingFinalMoments; }

    float MinTipReadingTime = 3.0f;

    template <engine::FieldListOf<InGameController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MinTipReadingTime);
    }

    bool Paused = false;
    bool PausedGouges = false;
    bool Loaded = false;
    bool ScenesLoaded = false;

private:
    engine::Routine LoadAsync();
    void UpdateLoading();
    void UpdateResetting();

    State _currentState = State::NotStarted;
    std::optional<engine::AsyncOp<engine::Scene>> _hillLoader;
    float _runTime = 0;
    engine::ScopedConnection _returnToFrontend;

    static inline engine::InstanceSlot<InGameController> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
