/*
 * Decides whether a hint may show now, and whether it is worth listening for its triggers at all.
 * The first question walks the full list of conditions and may advance gap counts; the second
 * looks only at conditions that stay failed and changes no gap count. Both read the save's flags
 * and play records, and the first also reads the hill, the flow state and the game mode. A
 * condition left at its default does not restrict anything.
 */
#include "tutorials/TutorialCriteria.h"

#include "content/GameModeType.h"
#include "content/LockState.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "data/TutorialData.h"
#include "frontend/FrontendWorldController.h"
#include "hill/CurrentHill.h"
#include "quib/QuibController.h"
#include "run/CurrentGameMode.h"
#include "shell/MetaGameController.h"
#include "tutorials/Tutorial.h"

namespace squelbo {
namespace {

using FlowState = MetaGameController::State;

// Null without a hill or without its progress; the conditions that need a hill then fail.
HillData* CurrentHillRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ProgressData() : nullptr;
}

// Another tutorial's saved plays by its object name; none when it has no record.
const TutorialData* RecordOf(const engine::Ref<Tutorial>& tutorial) {
    // Dereferences the reference, so callers test it first.
    SaveData* save = SaveData::Instance();
    return save != nullptr ? save->Tutorials.GetTutorialData(tutorial->GetObject().Name()) : nullptr;
}

// The loading states count as the place being loaded. With both flags set nothing passes, since no
// state is in both pairs.
bool InGameState(bool frontendOnly, bool inGameOnly) {
    const FlowState state = QuibController::FlowState();
    if (frontendOnly && state != FlowState::LoadingFrontend && state != FlowState::Frontend) {
        return false;
    }
    return !inGameOnly || state == FlowState::LoadingInGame || state == FlowState::InGame;
}

// Clears the being-asked flag however the ask ends.
class AskScope {
public:
    explicit AskScope(bool& flag) : _flag(flag) { _flag = true; }
    ~AskScope() { _flag = false; }
    AskScope(const AskScope&) = delete;
    AskScope& operator=(const AskScope&) = delete;

private:
    bool& _flag;
};

} // namespace

// Suppose A and B list each other and B's other conditions pass. Asking A asks B, which asks A
// again; that nested ask answers false, so B may show and A is refused.
bool TutorialCriteria::ShouldShowNow() {
    if (_beingAsked) {
        return false;
    }
    const AskScope scope(_beingAsked);
    return Ask();
}

// The gap rule comes last because it counts attempts: one refused by an earlier condition must not
// use up part of the gap.
bool TutorialCriteria::Ask() {
    const SaveData* save = SaveData::Instance();
    if (save == nullptr || !save->Progress._optionTutorialsOn.Set) {
        return false;
    }
    const ProgressFlags& flags = save->Progress;
    if (HasNeverPressedPlay && flags.FinishedOneLevel.Set) {
        return false;
    }
    // -1 means no limit. With MaxPlays 2, saved counts 0 and 1 pass and 2 is refused.
    if (MaxPlays != -1 && OwnPlays() >= MaxPlays) {
        return false;
    }
    const HillData* hill = CurrentHillRecord();
    if (SomethingNewInShop && (hill == nullptr || !hill->HasSomethingNewInShop(QuibController::NumAffordableItems()))) {
        return false;
    }
    if (!InGameState(FrontendOnly, InGameOnly)) {
        return false;
    }
    if ((HasNeverSpunQuib && flags.HasSpunQuib.Set) || (HasNeverSeenGoodItem && flags.HaveSeenGoodQuibItem.Set) ||
        (HasNeverPressedGoodItem && flags.HavePressedGoodQuibItem.Set) || (HasNeverFlicked && flags.HasFlicked.Set)) {
        return false;
    }
    if (PowePlayAvailable && (hill == nullptr || hill->PowerPlaysRemaining <= 0)) {
        return false;
    }
    // A tutorial without a record blocks neither this condition nor the next; only a known count
    // can refuse.
    if (TutorialHasBeenPlayed) {
        const TutorialData* record = RecordOf(TutorialHasBeenPlayed);
        if (record != nullptr && record->NumPlays <= 0) {
            return false;
        }
    }
    if (TutorialNotPlayed) {
        const TutorialData* record = RecordOf(TutorialNotPlayed);
        if (record != nullptr && record->NumPlays > 0) {
            return false;
        }
    }
    if (!ShowingAllowedByOthers()) {
        return false;
    }
    // No hill counts as locked here, which refuses CantAffordAnything, while CurrentHillLocked
    // below needs a real hill that is locked.
    const bool hillLocked = hill == nullptr || hill->State == LockState::Locked;
    if (CantAffordAnything && (hillLocked || QuibController::NumAffordableItems() != 0)) {
        return false;
    }
    if (CanUnlockNextHill) {
        const FrontendWorldController* map = FrontendWorldController::Instance();
        if (map == nullptr || !map->CanUnlockNextHill()) {
            return false;
        }
    }
    if (CurrentHillLocked && (hill == nullptr || hill->State != LockState::Locked)) {
        return false;
    }
    const GameModeType mode = CurrentGameMode::Type();
    if ((InQuestMode && mode != GameModeType::Quest) || (InMonsterLove && mode != GameModeType::MonsterLove)) {
        return false;
    }
    return PassesGap();
}

// Asking another tutorial counts as an attempt for it, so its gap count moves on.
bool TutorialCriteria::ShowingAllowedByOthers() {
    // Stops at the first one that could show, so those listed after it are not asked and their gap
    // counts stay put.
    for (const engine::Ref<Tutorial>& other : TutorialsNotAllowedToPlay) {
        if (other && other->Criteria.ShouldShowNow()) {
            return false;
        }
    }
    return true;
}

// With GapBetweenPlays 2 the count goes to 1 and 2, both refused, then 3 > 2 passes and returns it
// to 0: every third attempt gets through. An attempt let through by the first-play exception
// leaves the count alone.
bool TutorialCriteria::PassesGap() {
    if (GapBetweenPlays <= 0 || (IgnoreGapFirstPlay && OwnPlays() <= 0)) {
        return true;
    }
    if (++_gapCount > GapBetweenPlays) {
        _gapCount = 0;
        return true;
    }
    return false;
}

// Leaves out what can still change, such as the tutorials option, the hill, the mode or
// TutorialHasBeenPlayed, whose tutorial may yet be played. A lasting condition added to Ask
// belongs here too, or the hint keeps listening for nothing.
bool TutorialCriteria::WillEverShowAgain() const {
    const SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        return false;
    }
    const ProgressFlags& flags = save->Progress;
    if ((HasNeverPressedPlay && flags.FinishedOneLevel.Set) || (MaxPlays != -1 && OwnPlays() >= MaxPlays) ||
        (HasNeverSpunQuib && flags.HasSpunQuib.Set) || (HasNeverSeenGoodItem && flags.HaveSeenGoodQuibItem.Set) ||
        (HasNeverPressedGoodItem && flags.HavePressedGoodQuibItem.Set) || (HasNeverFlicked && flags.HasFlicked.Set)) {
        return false;
    }
    if (TutorialNotPlayed) {
        const TutorialData* record = RecordOf(TutorialNotPlayed);
        return record == nullptr || record->NumPlays <= 0;
    }
    return true;
}

int TutorialCriteria::OwnPlays() const { return Owner != nullptr ? Owner->SavedPlays() : 0; }

} // namespace squelbo
