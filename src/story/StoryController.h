#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

// Decides, at each world-map reset, which story sequence plays. The sequences themselves are
// not made yet: a first start finishes the story at once, as a watched story would, and a later
// start from boot goes straight to the map with its tune.
class StoryController final : public ManagedComponent {
public:
    enum class State { NotPlaying = 0, PlayingPreamble = 1, Playing = 2, PlayingIntro = 3, PlayingComplete = 4, Done = 5 };

    static StoryController* Instance() { return _instance.Get(); }

    static inline engine::Event<> StoryControllerReadyToStart;
    static inline engine::Event<> StoryStartedEvent;
    static inline engine::Event<> StoryFinishedEvent;
    static inline engine::Event<> StoryCompleteStartedEvent;
    static inline engine::Event<> StoryCompleteFinishedEvent;

    // The world map may run: no sequence holds it back (nor does a missing controller).
    static bool ReadyToRunFrontend() { return Instance() == nullptr || Instance()->CurrentState() == State::Done; }
    static bool PlayingCompleteStory() { return Instance() != nullptr && Instance()->CurrentState() == State::PlayingComplete; }
    static void ShowStory() {}
    static void EndStory() {}

    State CurrentState() const { return _currentState; }

    void ResetForRun() override;
    void OnDestroy() override { _instance.Clear(*this); }

    template <engine::FieldListOf<StoryController> F>
    static void Describe(F&) {}

protected:
    void OnAwake() override { _instance.Register(*this); }

private:
    void FinishStory();

    State _currentState = State::NotPlaying;

    static inline engine::InstanceSlot<StoryController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "StoryController created more than once"}};
};

} // namespace squelbo
