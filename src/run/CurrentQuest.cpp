/*
 * Picks the current hill's quest for each run, answers questions about it and records how it ends.
 * The reset state chooses the quest and the waiting state then starts the attempt; MoveOn advances
 * the hill's list and chooses again, while MarkFailed records a failure. The queries combine the
 * chosen quest with the run's stats and the hill's iteration, and fall back to a fixed answer
 * without a quest. The quest index and fail count live in the hill's record, not here.
 */
#include "run/CurrentQuest.h"

#include "content/GameStats.h"
#include "content/QuestDatabase.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"
#include "run/CurrentRunStats.h"
#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

HillData* CurrentRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill == nullptr ? nullptr : hill->ProgressData();
}

// The hill's pass through its quest list, which scales every quest's targets.
int Iteration() {
    const HillData* record = CurrentRecord();
    // A count of 0 is the first pass and 2 the third; a missing record also counts as the first.
    return record == nullptr ? 0 : record->BeastDefeatedCount;
}

const GameStats& RunStats() {
    // Static because the function returns a reference, which must outlive the call.
    static const GameStats nothingDone;
    const CurrentRunStats* stats = CurrentRunStats::Instance();
    return stats == nullptr ? nothingDone : stats->Stats();
}

// A saved index outside the list (a damaged file, or a list an update shortened) would leave
// the hill without a quest at every reset from then on, so it starts the list again.
void KeepQuestIndexInList(HillData& hill, int questCount, SaveData& save) {
    // With 5 quests, indices 0 to 4 are kept, while -1 or 5 start the list again.
    if (hill.CurrentQuestIndex >= 0 && hill.CurrentQuestIndex < questCount) {
        return;
    }
    engine::LogWarning(engine::Format("Saved quest {0} of hill {1} is outside its {2} quests; starting from the first",
                                      hill.CurrentQuestIndex, hill.ID, questCount));
    hill.CurrentQuestIndex = 0;
    // These fails were counted against the old index, so they must not carry over to the first
    // quest.
    hill.CurrentQuestFails = 0;
    save.MarkAsNeedToSave(false);
}

} // namespace

void CurrentQuest::OnCreate() {
    _instance.Register(*this);
    _stateChanged = InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        if (state == InGameController::State::ResettingForRun) {
            ChooseQuest();
        } else if (state == InGameController::State::WaitingToRoll) {
            StartRun();
        }
    });
}

void CurrentQuest::OnDestroy() {
    // The listener captures this object, so it has to be gone before the object is.
    _stateChanged.Disconnect();
    _instance.Clear(*this);
}

// With tutorials off quests start at once; with them on, a tutorial starts them later.
void CurrentQuest::ChooseQuest() {
    // Cleared ahead of the checks, so an early return leaves no quest instead of the previous
    // run's.
    _quest = {};
    SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        return;
    }
    ProgressFlags& flags = save->Progress;
    // Once set, the flag is not taken back here, even if tutorials are switched on later.
    if (!flags.QuestsStarted.Set && !flags._optionTutorialsOn.Set) {
        flags.QuestsStarted.Set = true;
    }
    HillData* hill = CurrentRecord();
    const QuestDatabase* quests = QuestDatabase::Instance();
    if (!flags.QuestsStarted.Set || hill == nullptr || quests == nullptr) {
        return;
    }
    const int count = quests->QuestCount(hill->ID);
    if (count <= 0) {
        return;
    }
    // Has to come before GetQuest, which takes the index straight from the record, and after the
    // count check, since no index fits an empty list.
    KeepQuestIndexInList(*hill, count, *save);
    _quest = engine::Ref<Quest>(quests->GetQuest(hill->ID, hill->CurrentQuestIndex));
}

// Relies on the reset having chosen the quest already. A run without a quest or record raises no
// event and leaves the failed flag as it was.
void CurrentQuest::StartRun() {
    const HillData* hill = CurrentRecord();
    if (!HasQuest() || hill == nullptr) {
        return;
    }
    _questFailedThisRun = false;
    ++_currentAttempts;
    // The attempt number is one above the stored fails: after 2 fails this reports attempt 3.
    QuestStartedEvent.Raise(hill->ID, hill->BeastDefeatedCount, hill->CurrentQuestIndex, hill->CurrentQuestFails + 1);
}

std::string CurrentQuest::Description() const {
    const Quest* quest = Chosen();
    return quest == nullptr ? "NO QUEST!" : quest->Description(Iteration());
}

int CurrentQuest::IconIndex() const {
    const Quest* quest = Chosen();
    return quest == nullptr ? 0 : quest->IconIndex.ValueRequired(Iteration());
}

bool CurrentQuest::QuestComplete() const {
    const Quest* quest = Chosen();
    return quest != nullptr && quest->CompletedByCurrentRun(RunStats(), Iteration());
}

// Not the opposite of QuestComplete: without a quest this is true and that one false.
bool CurrentQuest::CannotComplete() const {
    const Quest* quest = Chosen();
    return quest == nullptr || quest->CannotComplete(RunStats(), Iteration());
}

bool CurrentQuest::HasQuestWithProgressCounter() const {
    const Quest* quest = Chosen();
    return quest != nullptr && quest->HasProgressCounter();
}

int CurrentQuest::Progress() const {
    const Quest* quest = Chosen();
    // Here -1 means there is no quest, which keeps it apart from a progress of 0.
    return quest == nullptr ? -1 : quest->Progress(RunStats(), Iteration());
}

int CurrentQuest::Target() const {
    const Quest* quest = Chosen();
    return quest == nullptr ? -1 : quest->TargetCount(Iteration());
}

std::string CurrentQuest::CounterText() const {
    const Quest* quest = Chosen();
    return quest == nullptr ? std::string() : quest->CounterText(RunStats(), Iteration());
}

// Judges the quest chosen now, so ask before MoveOn, which chooses afresh.
bool CurrentQuest::AllQuestsComplete() const {
    const HillData* hill = CurrentRecord();
    return QuestComplete() && hill != nullptr && hill->OnLastQuest();
}

bool CurrentQuest::ShouldSplatFingerAffectStats(const ObstacleMould* obstacle) const {
    const Quest* quest = Chosen();
    return quest != nullptr && quest->SplatFingerAffectsStats(obstacle);
}

bool CurrentQuest::MoveOn(bool skipped) {
    HillData* hill = CurrentRecord();
    if (hill == nullptr) {
        return false;
    }
    if (!skipped) {
        // Raised before the record is updated, so listeners get the index and attempt of the quest
        // just finished. A skipped quest raises nothing but still moves the list on.
        QuestCompleteEvent.Raise(hill->ID, hill->BeastDefeatedCount, hill->CurrentQuestIndex,
                                 hill->CurrentQuestFails + 1);
    }
    const bool listCompleted = hill->OnQuestCompleted();
    // Without this, the queries would go on answering for the finished quest until the next reset.
    ChooseQuest();
    return listCompleted;
}

// Cleared only when the next run with a quest starts, so a run fails its quest once whatever
// else goes wrong in it.
void CurrentQuest::MarkFailed(QuestFailReason reason) {
    HillData* hill = CurrentRecord();
    if (_questFailedThisRun || !HasQuest() || hill == nullptr) {
        return;
    }
    hill->OnQuestFailed();
    if (SaveData* save = SaveData::Instance()) {
        save->MarkAsNeedToSave(false);
    }
    _questFailedThisRun = true;
    // The fail count is read after OnQuestFailed has run, so nothing is added to it, unlike in the
    // start and complete events.
    QuestFailedEvent.Raise(hill->ID, hill->BeastDefeatedCount, hill->CurrentQuestIndex, reason, hill->CurrentQuestFails);
}

} // namespace squelbo
