#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

class StoryComponent;

// Decides, at each world-map reset, which story sequence plays (the story on a first start, the
// hill intro on a later start from boot, the completion once every boss has fallen), drives it
// over the registered story components and records its end in the save.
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

    void ShowStory();
    void ShowStoryComplete();
    // The hill intro.
    void ShowFrontend();
    // Skips the story to its end; asked during the preamble, it applies as the main part starts.
    void EndStory();
    // Adds the component unless it is listed already.
    void RegisterComponent(StoryComponent& component);

    State CurrentState() const { return _currentState; }
    float TimeSincePlayStarted() const { return _timeSincePlayStarted; }

    void ResetForRun() override;
    void OnFrame() override;
    void OnDestroy() override { _instance.Clear(*this); }

    template <engine::FieldListOf<StoryController> F>
    static void Describe(F&) {}

protected:
    void OnAwake() override;

private:
    void UpdatePreamble();
    void UpdatePlaying();
    void UpdateIntro();
    void UpdateComplete();
    void StartMainStory();
    void FinishStory();
    void FinishStoryComplete();
    // What the end of either story leaves behind: hill 1 in front with its first section still
    // to grow in, the save marked.
    void MoveToFirstHill();

    std::vector<engine::Ref<StoryComponent>> _components;
    State _currentState = State::NotPlaying;
    float _timeSincePlayStarted = 0;
    bool _endAskedInPreamble = false;

    static inline engine::InstanceSlot<StoryController> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "StoryController created more than once"}};
};

} // namespace squelbo
