/*
 * Picks a story sequence at each reset and runs it as a state machine over the registered
 * components. ResetForRun enters one of the Show methods or goes straight to Done; OnFrame then
 * calls the update for the current state until that state's clips have ended. The main story
 * passes through PlayingPreamble and Playing, while the intro and the completion have one state
 * each. One clock, _timeSincePlayStarted, serves the main story and the completion and is set to
 * zero when either is shown. Both finish by marking the save, entering Done and raising their
 * finished event.
 */
#include "story/StoryController.h"

#include "audio/MusicController.h"
#include "content/HillDatabase.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "shell/MetaGameController.h"
#include "story/StoryComponent.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace squelbo {

void StoryController::OnAwake() {
    // A newcomer takes over with nothing registered; its components register at its first reset.
    _instance.Register(*this);
}

void StoryController::RegisterComponent(StoryComponent& component) {
    const bool listed = std::any_of(_components.begin(), _components.end(),
                                    [&component](const engine::Ref<StoryComponent>& held) { return held.Get() == &component; });
    // The ready event is raised at each reset, so a component that is still alive asks again;
    // listed twice, it would be stepped twice a frame.
    if (!listed) {
        _components.emplace_back(&component);
    }
}

void StoryController::ResetForRun() {
    // Dead handles go first, then the event lets components register, and only after that may a
    // Show method walk the list.
    std::erase_if(_components, [](const engine::Ref<StoryComponent>& held) { return !held; });
    StoryControllerReadyToStart.Raise();
    SetEnabled(true);
    const MetaGameController* meta = MetaGameController::Instance();
    SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        _currentState = State::Done;
        return;
    }
    const bool fromBoot = meta != nullptr && meta->LoadingFromBootup();
    // Checked before the boot test below, because the completion plays only when the map was not
    // reached from boot. A missing meta controller counts as not from boot.
    if (!fromBoot && save->Hills.AllDefeated() && !save->Progress.HasPlayedStoryCompleteMovie.Set) {
        ShowStoryComplete();
        return;
    }
    if (!fromBoot) {
        _currentState = State::Done;
        return;
    }
    if (!save->Progress.StoryHasBeenPlayed()) {
        ShowStory();
        return;
    }
    if (MusicController* music = MusicController::Instance()) {
        music->StartFrontend();
    }
    ShowFrontend();
}

void StoryController::ShowStory() {
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            component->PlayPreambleAnimations();
        }
    }
    _currentState = State::PlayingPreamble;
    _timeSincePlayStarted = 0;
    _endAskedInPreamble = false;
    StoryStartedEvent.Raise();
}

void StoryController::ShowStoryComplete() {
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            component->PlayStoryComplete();
        }
    }
    _currentState = State::PlayingComplete;
    _timeSincePlayStarted = 0;
    _endAskedInPreamble = false;
    StoryCompleteStartedEvent.Raise();
}

void StoryController::ShowFrontend() {
    const HillDatabase* hills = HillDatabase::Instance();
    const CurrentHill* hill = CurrentHill::Instance();
    const int index = hills != nullptr && hill != nullptr ? hills->GetIndexForID(hill->ID()) : -1;
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            component->PlayPreambleAnimations();
            component->PlayIntroAnimations(index);
        }
    }
    _currentState = State::PlayingIntro;
    _timeSincePlayStarted = 0;
    _endAskedInPreamble = false;
}

void StoryController::EndStory() {
    // The main clips do not play yet during the preamble, so a skip now would be lost when the
    // main part starts afresh: it is kept for then.
    if (_currentState == State::PlayingPreamble) {
        _endAskedInPreamble = true;
        return;
    }
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            component->EndStory();
        }
    }
}

void StoryController::OnFrame() {
    switch (_currentState) {
    case State::PlayingPreamble: UpdatePreamble(); break;
    case State::Playing: UpdatePlaying(); break;
    case State::PlayingIntro: UpdateIntro(); break;
    case State::PlayingComplete: UpdateComplete(); break;
    case State::NotPlaying:
    case State::Done: break;
    }
}

void StoryController::UpdatePreamble() {
    // With no components registered nothing is playing, and the main story starts at once.
    const bool playing = std::any_of(_components.begin(), _components.end(), [](const engine::Ref<StoryComponent>& held) {
        const StoryComponent* component = held.Get();
        return component != nullptr && !component->PreambleFinished();
    });
    if (playing) {
        return;
    }
    StartMainStory();
    // Stepped in the same frame, with the clock still at 0, so cues timed at 0 fire as the main
    // clips start.
    UpdatePlaying();
}

void StoryController::StartMainStory() {
    // The state must change before EndStory below, which in PlayingPreamble would only store the
    // request again and lose the skip.
    _currentState = State::Playing;
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            component->PlayStoryProper();
        }
    }
    if (std::exchange(_endAskedInPreamble, false)) {
        EndStory();
    }
}

void StoryController::UpdatePlaying() {
    bool playing = false;
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            // The call stands left of || so that it is made for each live component; the other way
            // round, the first one playing would stop the rest from being stepped.
            playing = component->UpdateStory(_timeSincePlayStarted) || playing;
        }
    }
    if (!playing) {
        FinishStory();
        return;
    }
    // Advanced after the step, so the first step sees 0 and, with a frame time of 0.02, the next
    // sees 0.02.
    _timeSincePlayStarted += engine::Time::DeltaTime();
}

// The intro needs no clock and leaves no mark: it ends without touching the save or raising an
// event.
void StoryController::UpdateIntro() {
    const bool finished = std::all_of(_components.begin(), _components.end(), [](const engine::Ref<StoryComponent>& held) {
        const StoryComponent* component = held.Get();
        return component == nullptr || component->FinishedPlayingIntro();
    });
    if (finished) {
        _currentState = State::Done;
    }
}

void StoryController::UpdateComplete() {
    bool playing = false;
    for (const engine::Ref<StoryComponent>& held : _components) {
        if (StoryComponent* component = held.Get()) {
            playing = component->UpdateStoryComplete(_timeSincePlayStarted) || playing;
        }
    }
    if (!playing) {
        FinishStoryComplete();
        return;
    }
    _timeSincePlayStarted += engine::Time::DeltaTime();
}

void StoryController::MoveToFirstHill() {
    if (CurrentHill* hill = CurrentHill::Instance()) {
        // The ID is set first so that the progress data fetched next is hill 1's.
        hill->SetID(1);
        if (HillData* data = hill->ProgressData()) {
            data->UpgradeLevelAnimated = 0;
        }
    }
}

void StoryController::FinishStory() {
    MoveToFirstHill();
    if (SaveData* save = SaveData::Instance()) {
        save->Progress.MarkStoryPlayed();
        save->MarkAsNeedToSave(false);
    }
    // Done comes before the event, so listeners that ask ReadyToRunFrontend already get true.
    _currentState = State::Done;
    StoryFinishedEvent.Raise();
}

void StoryController::FinishStoryComplete() {
    MoveToFirstHill();
    if (SaveData* save = SaveData::Instance()) {
        // This flag keeps ResetForRun from choosing the completion again.
        save->Progress.HasPlayedStoryCompleteMovie.Set = true;
        save->MarkAsNeedToSave(false);
    }
    _currentState = State::Done;
    StoryCompleteFinishedEvent.Raise();
}

} // namespace squelbo
