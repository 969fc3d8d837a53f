/*
 * Carries out a tutorial's chosen effects on the run, the quib machine and the save through their
 * singletons, skipping an effect whose singleton is absent. ApplyOnHide undoes the pause and the
 * freeze that ApplyOnShow made, so the two calls belong in pairs with the flags unchanged between
 * them.
 */
#include "tutorials/TutorialSideEffects.h"

#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "quib/QuibController.h"
#include "run/InGameController.h"

namespace squelbo {

void TutorialSideEffects::ApplyOnShow() const {
    if (PauseGame) {
        if (InGameController* run = InGameController::Instance()) {
            run->Pause(true);
        }
    }
    if (FreezeSpinner) {
        if (QuibController* machine = QuibController::Instance()) {
            machine->FreezeSpinner();
        }
    }
    if (StartQuests) {
        if (SaveData* save = SaveData::Instance()) {
            save->Progress.QuestsStarted.Set = true;
        }
    }
}

void TutorialSideEffects::ApplyOnHide() const {
    if (PauseGame) {
        if (InGameController* run = InGameController::Instance()) {
            run->Unpause();
        }
    }
    if (FreezeSpinner) {
        if (QuibController* machine = QuibController::Instance()) {
            machine->UnFreezeSpinner();
        }
    }
    // Given on hide with no counterpart on show, and once per call; without a current hill or its
    // record nothing is added.
    if (AwardPowerPlay) {
        const CurrentHill* hill = CurrentHill::Instance();
        if (HillData* record = hill != nullptr ? hill->ProgressData() : nullptr) {
            ++record->PowerPlaysRemaining;
        }
    }
}

} // namespace squelbo
