#include "RunFixture.h"

#include "run/CurrentRunStats.h"

#include <tuple>

namespace squelbo::test {
namespace {

using Reason = CurrentQuest::QuestFailReason;
using Started = std::tuple<int, int, int, int>;
using Failed = std::tuple<int, int, int, Reason, int>;

// The shipped quest lists on the shipped global scene, with the run's quest and statistics;
// the run's states are set by hand. Hill 1's list: 0 squash 5 (then 8) "Creature1A", ..., 7 fly
// 150 m at the boss.
class CurrentQuestTest : public RunFixture {
protected:
    CurrentQuestTest() {
        harness.Build("Run", [this](engine::Object& root) {
            stats = root.AddComponent<CurrentRunStats>().Get();
            quest = root.AddComponent<CurrentQuest>().Get();
        });
        Save().Progress.SetTutorialsOn(false);
        connections.push_back(CurrentQuest::QuestStartedEvent.SubscribeScoped(
            [this](int hill, int beast, int index, int attempt) { started.emplace_back(hill, beast, index, attempt); }));
        connections.push_back(CurrentQuest::QuestCompleteEvent.SubscribeScoped(
            [this](int hill, int beast, int index, int attempt) { completed.emplace_back(hill, beast, index, attempt); }));
        connections.push_back(CurrentQuest::QuestFailedEvent.SubscribeScoped(
            [this](int hill, int beast, int index, Reason reason, int fails) {
                failed.emplace_back(hill, beast, index, reason, fails);
            }));
    }

    void BeginRun() {
        controller->SetState(State::ResettingForRun);
        controller->SetState(State::WaitingToRoll);
    }
    void Squash(int times) {
        for (int i = 0; i < times; ++i) {
            stats->ObstacleSquashed("Creature1A", 0, false, false);
        }
    }

    CurrentRunStats* stats = nullptr;
    CurrentQuest* quest = nullptr;
    std::vector<Started> started;
    std::vector<Started> completed;
    std::vector<Failed> failed;
};

// Quests start with the tutorials off; with them on, a run has none until a tutorial starts
// them, and the queries then give their no-quest answers.
TEST_F(CurrentQuestTest, QuestsStartOnceTutorialsAreOff) {
    struct Row {
        bool TutorialsOn;
        bool QuestsStarted;
        bool HasQuest;
    };
    for (const Row row : {Row{true, false, false}, Row{true, true, true}, Row{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "tutorials " << row.TutorialsOn << ", started " << row.QuestsStarted);
        Save().Progress._optionTutorialsOn.Set = row.TutorialsOn;
        Save().Progress.QuestsStarted.Set = row.QuestsStarted;
        started.clear();
        BeginRun();
        EXPECT_EQ(quest->HasQuest(), row.HasQuest);
        EXPECT_EQ(Save().Progress.QuestsStarted.Set, row.HasQuest);
        EXPECT_EQ(started.size(), row.HasQuest ? 1u : 0u);
        if (!row.HasQuest) {
            EXPECT_EQ(quest->Description(), "NO QUEST!");
            EXPECT_EQ(std::tuple(quest->Progress(), quest->Target(), quest->IconIndex()), std::tuple(-1, -1, 0));
            EXPECT_TRUE(quest->CannotComplete());
            EXPECT_FALSE(quest->QuestComplete());
            EXPECT_FALSE(quest->HasQuestWithProgressCounter());
            EXPECT_EQ(quest->CounterText(), "");
        }
    }
    log.ExpectNoErrors();
}

// The queries answer for the hill's pass through its list: the second pass asks for 8.
TEST_F(CurrentQuestTest, TheQuestIsJudgedOnThisRunAtTheHillsPass) {
    BeginRun();
    Squash(4);
    EXPECT_EQ(std::tuple(quest->Progress(), quest->Target()), std::tuple(4, 5));
    EXPECT_FALSE(quest->QuestComplete());
    Squash(1);
    EXPECT_TRUE(quest->QuestComplete());
    EXPECT_FALSE(quest->AllQuestsComplete());

    Hill().BeastDefeatedCount = 1;
    EXPECT_EQ(quest->Target(), 8);
    EXPECT_FALSE(quest->QuestComplete());

    controller->SetState(State::ResettingForRun);
    EXPECT_EQ(quest->Progress(), 0) << "a reset clears the run's statistics";
}

// Attempt is the saved fails + 1; a failure reports the fails after counting it; completion
// reports the attempt as it was before moving on.
TEST_F(CurrentQuestTest, EventsCarryTheHillsRecord) {
    std::tie(Hill().CurrentQuestIndex, Hill().CurrentQuestFails, Hill().BeastDefeatedCount) = std::tuple(3, 2, 1);
    BeginRun();
    quest->MarkFailed(Reason::Avalanche);
    BeginRun();
    EXPECT_FALSE(quest->MoveOn(false));

    EXPECT_EQ(started, (std::vector<Started>{{1, 1, 3, 3}, {1, 1, 3, 4}}));
    EXPECT_EQ(failed, (std::vector<Failed>{{1, 1, 3, Reason::Avalanche, 3}}));
    EXPECT_EQ(completed, (std::vector<Started>{{1, 1, 3, 4}}));
    EXPECT_EQ(std::tuple(Hill().CurrentQuestIndex, Hill().CurrentQuestFails), std::tuple(4, 0));
    EXPECT_TRUE(Save().NeedToSave());
}

// Whatever ends the run and however often it is reported, the quest fails once; the next run
// with the quest may fail it again.
TEST_F(CurrentQuestTest, AQuestFailsAtMostOnceARun) {
    BeginRun();
    quest->MarkFailed(Reason::Restart);
    controller->OnTumbixDead();
    quest->MarkFailed(Reason::Quit);
    quest->MarkFailed(Reason::FinishedRun);
    EXPECT_EQ(Hill().CurrentQuestFails, 1);
    EXPECT_EQ(failed, (std::vector<Failed>{{1, 0, 0, Reason::Restart, 1}}));

    BeginRun();
    controller->OnTumbixDead();
    EXPECT_EQ(Hill().CurrentQuestFails, 2);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(std::get<Reason>(failed[1]), Reason::Avalanche);
}

// A run without a quest has nothing to fail.
TEST_F(CurrentQuestTest, WithoutAQuestNothingFails) {
    Save().Progress._optionTutorialsOn.Set = true;
    Save().Progress.QuestsStarted.Set = false;
    BeginRun();
    quest->MarkFailed(Reason::Quit);
    EXPECT_EQ(Hill().CurrentQuestFails, 0);
    EXPECT_TRUE(failed.empty());
}

TEST_F(CurrentQuestTest, SkippingAdvancesWithoutACompletion) {
    BeginRun();
    EXPECT_FALSE(quest->MoveOn(true));
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Hill().CurrentQuestIndex, 1);
    EXPECT_EQ(quest->Target(), -1) << "the distance quest counts no progress";
    EXPECT_TRUE(quest->HasQuest());
}

// The last quest, flown at the boss, beats the hill's list: its quests start again at the next
// pass's targets.
TEST_F(CurrentQuestTest, CompletingTheLastQuestStartsTheNextPass) {
    Hill().CurrentQuestIndex = 7;
    BeginRun();
    ball->Flight.FlightDistance = 150.5f;
    controller->SetState(State::Flying);
    EXPECT_EQ(stats->Stats().MetersFlown, 150);
    EXPECT_TRUE(quest->AllQuestsComplete());

    EXPECT_TRUE(quest->MoveOn(false));
    EXPECT_EQ(std::tuple(Hill().CurrentQuestIndex, Hill().BeastDefeatedCount), std::tuple(0, 1));
    EXPECT_EQ(quest->Target(), 8);
    EXPECT_EQ(completed, (std::vector<Started>{{1, 0, 7, 1}}));
}

// A saved index outside the list (a damaged file, a list an update shortened) starts the
// hill's quests again, once, keeping its passes; an index inside it stands.
TEST_F(CurrentQuestTest, ASavedIndexOutsideTheListStartsItAgain) {
    struct Row {
        int Saved;
        int Chosen;
    };
    for (const Row row : {Row{-1, 0}, Row{8, 0}, Row{40, 0}, Row{7, 7}, Row{0, 0}}) {
        SCOPED_TRACE(row.Saved);
        engine::test::LogCapture rowLog;
        std::tie(Hill().CurrentQuestIndex, Hill().CurrentQuestFails, Hill().BeastDefeatedCount) =
            std::tuple(row.Saved, 3, 2);
        BeginRun();
        const bool repaired = row.Saved != row.Chosen;
        EXPECT_TRUE(quest->HasQuest());
        EXPECT_EQ(Hill().CurrentQuestIndex, row.Chosen);
        EXPECT_EQ(Hill().CurrentQuestFails, repaired ? 0 : 3);
        EXPECT_EQ(Hill().BeastDefeatedCount, 2);
        EXPECT_EQ(rowLog.Count(engine::LogLevel::Warning), repaired ? 1 : 0);
        EXPECT_EQ(rowLog.Count(engine::LogLevel::Error), 0);

        BeginRun();
        EXPECT_EQ(rowLog.Count(engine::LogLevel::Warning), repaired ? 1 : 0) << "said once";
    }
}

TEST_F(CurrentQuestTest, ASecondInstanceIsReportedAndTakesOver) {
    CurrentQuest* second = nullptr;
    harness.Build("Another", [&second](engine::Object& root) { second = root.AddComponent<CurrentQuest>().Get(); });
    EXPECT_EQ(CurrentQuest::Instance(), second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "more than one instance of CurrentQuest"));
}

} // namespace
} // namespace squelbo::test
