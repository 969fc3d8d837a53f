#include "story/StoryController.h"

#include "audio/MusicController.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "shell/MetaGameController.h"

namespace squelbo {

void StoryController::ResetForRun() {
    StoryControllerReadyToStart.Raise();
    SetEnabled(true);
    const MetaGameController* meta = MetaGameController::Instance();
    SaveData* save = SaveData::Instance();
    if (meta == nullptr || !meta->LoadingFromBootup() || save == nullptr) {
        _currentState = State::Done;
        return;
    }
    if (!save->Progress.StoryHasBeenPlayed()) {
        FinishStory();
        return;
    }
    if (MusicController* music = MusicController::Instance()) {
        music->StartFrontend();
    }
    _currentState = State::Done;
}

// What the end of the story leaves behind: hill 1 in front with its first section still to
// grow in, and the story marked as seen.
void StoryController::FinishStory() {
    if (CurrentHill* hill = CurrentHill::Instance()) {
        hill->SetID(1);
        if (HillData* data = hill->ProgressData()) {
            data->UpgradeLevelAnimated = 0;
        }
    }
    SaveData& save = *SaveData::Instance();
    save.Progress.MarkStoryPlayed();
    save.MarkAsNeedToSave(false);
    _currentState = State::Done;
    StoryFinishedEvent.Raise();
}

} // namespace squelbo
