/*
 * Drives InGameController through a whole run and checks its states, its events and what it leaves
 * in the save. A run goes from loading and reset through the quest intro and the roll to the
 * flight and landing, or is cut short by the avalanche. Tests enter at the state they need with
 * SetState, place the ball or raise the event another part would send, and then read the state,
 * the list of announcements heard and the hill's records. The controller acts partly inside the
 * call or event and partly in its frame update, so some tests must run a frame before they look.
 */
#include "RunFixture.h"

#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "hill/BossMonster.h"
#include "hill/HillCollapser.h"
#include "run/CurrentGameMode.h"
#include "run/GameModeController.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/GameModeStateQuest.h"
#include "screens/FlyingGUIController.h"
#include "ui/UIEvents.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/test/AnalyticsRecorder.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace squelbo::test {
namespace {

using engine::LogLevel;
using Reason = CurrentQuest::QuestFailReason;

class InGameControllerTest : public RunFixture {};

TEST_F(InGameControllerTest, EveryChangeIsHeardBeforeTheEventOfItsState) {
    // With no power plays left QuestShown has no question to ask and goes straight to RollingTop.
    Hill().PowerPlaysRemaining = 0;
    controller->ResetForRun(true);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::WaitingToRoll; }, 600));
    controller->QuestShown();
    controller->SetState(State::RollingTop); // the state already held is announced again
    controller->SetState(State::RollingApproach);

    // A state's name comes first, then the event that belongs to it. Setting RollingTop again
    // repeats both, so a listener to RunStarted can hear it twice in one run.
    EXPECT_EQ(heard, (std::vector<std::string>{"ResettingForRun", "WaitingToRoll", "RollingTop", "RunStarted", "RollingTop",
                                               "RunStarted", "RollingApproach", "FlickZoneEntered"}));
    log.ExpectNoErrors();
}

// The reset pauses the run: its clock stands still while the reset wait, on game time, ends.
TEST_F(InGameControllerTest, RunTimeStandsStillWhilePausedButTheResetWaitEnds) {
    Hill().PowerPlaysRemaining = 0;
    const double resetAt = engine::Time::NowDouble();
    const float runTimeAtReset = controller->CurrentRunTime;
    controller->ResetForRun(true);
    EXPECT_TRUE(controller->Paused);
    EXPECT_TRUE(controller->PausedGouges);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::WaitingToRoll; }, 600));
    const double waited = engine::Time::NowDouble() - resetAt;
    // The wait may end up to one frame of 1/60 s late, because the controller looks at the clock
    // once a frame. The 1e-4 allows for rounding.
    EXPECT_GE(waited, controller->MinTipReadingTime - 1e-4);
    EXPECT_LT(waited, controller->MinTipReadingTime + 1.0 / 60 + 1e-4);
    // Compared exactly: a paused clock adds nothing at all, not even a small error.
    EXPECT_EQ(controller->CurrentRunTime, runTimeAtReset);

    controller->QuestShown();
    EXPECT_FALSE(controller->Paused);
    // QuestShown lifts the pause and starts the run's clock from 0, so time spent before the roll
    // does not count.
    EXPECT_EQ(controller->CurrentRunTime, 0.0f);
    harness.RunFrames(30);
    const float rolled = controller->CurrentRunTime;
    // 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(rolled, 0.5f, 1e-4);
    controller->Pause(true);
    harness.RunFrames(30);
    EXPECT_EQ(controller->CurrentRunTime, rolled);
    controller->Unpause();
    harness.RunFrames(1);
    EXPECT_GT(controller->CurrentRunTime, rolled);
}

// CanPause depends on both the state and the ball's progress in metres, so a case sets the two
// together.
struct PauseCase {
    const char* Name;
    InGameController::State RunState;
    float Progress;
    bool Expected;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.Name; }

class CanPauseTest : public RunFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(CanPauseTest, OnlyWhileRollingTopPastTheFirstMetre) {
    controller->SetState(GetParam().RunState);
    PlaceBall(GetParam().Progress);
    EXPECT_EQ(controller->CanPause(), GetParam().Expected);
}

// The first metre itself is excluded: nextafter gives the smallest float above 1, and that is
// already enough. The other states use 5 m, so it is the state that refuses them and not the
// distance.
INSTANTIATE_TEST_SUITE_P(
    States, CanPauseTest,
    ::testing::Values(PauseCase{"AtOneMetre", InGameController::State::RollingTop, 1.0f, false},
                      PauseCase{"JustPastOneMetre", InGameController::State::RollingTop, std::nextafter(1.0f, 2.0f), true},
                      PauseCase{"Approaching", InGameController::State::RollingApproach, 5.0f, false},
                      PauseCase{"WaitingToRoll", InGameController::State::WaitingToRoll, 5.0f, false},
                      PauseCase{"Flying", InGameController::State::Flying, 5.0f, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InGameControllerTest, CannotPauseWithoutABall) {
    // In the one state that allows a pause, so the missing ball alone must make the answer no.
    controller->SetState(State::RollingTop);
    harness.GetWorld().Destroy(&ball->GetObject());
    // The destroyed ball is gone after the next frame, which the assertion confirms before the
    // question is put.
    harness.RunFrames(1);
    ASSERT_EQ(Tumbix::Instance(), nullptr);
    EXPECT_FALSE(controller->CanPause());
}

// A state outside the list, as a bad save or cast could leave, is an error said once and changes
// nothing, in a Release build as in this one.
TEST_F(InGameControllerTest, AnUnknownStateIsSaidOnceAndLeftAsItIs) {
    const auto unknown = static_cast<State>(99);
    controller->SetState(unknown);
    // Drops whatever SetState announced, so that the list covers the five frames alone. The error
    // count is not cleared and covers both.
    heard.clear();
    harness.RunFrames(5);
    EXPECT_EQ(controller->CurrentState(), unknown);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "InGameController is in state 99, which it does not know; it stays there"));
}

// Asked is the expected outcome: the question needs at least one power play left and a listener to
// its event.
struct QuestionCase {
    const char* Name;
    int PowerPlays;
    bool Listener;
    bool Asked;
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.Name; }

class PowerPlayQuestionTest : public RunFixture, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(PowerPlayQuestionTest, IsAskedOnlyWithPowerPlaysLeftAndSomeoneToAsk) {
    const QuestionCase& c = GetParam();
    Hill().PowerPlaysRemaining = c.PowerPlays;
    int asked = 0;
    // Stays unconnected when the case has no listener, so the event then has nobody to answer it.
    engine::ScopedConnection screen;
    if (c.Listener) {
        screen = InGameController::AskPowerPlayQuestionEvent.SubscribeScoped([&asked] { ++asked; });
    }
    controller->SetState(State::WaitingToRoll);
    controller->QuestShown();

    EXPECT_EQ(asked, c.Asked ? 1 : 0);
    // When the question is asked the run stays at the intro until the answer comes. When it is
    // not, the roll has already begun.
    EXPECT_EQ(controller->CurrentState(), c.Asked ? State::WaitingToRoll : State::RollingTop);
    // Called in every case, so it also shows that an answer arriving when nothing was asked leaves
    // a rolling run in RollingTop.
    controller->OnPowerPlayQuestionAnswered();
    EXPECT_EQ(controller->CurrentState(), State::RollingTop);
    log.ExpectNoErrors();
}

// OneLeftNoScreen matters most: with nobody to answer, waiting for an answer would hold the run at
// the intro for good.
INSTANTIATE_TEST_SUITE_P(Hills, PowerPlayQuestionTest,
                         ::testing::Values(QuestionCase{"NoneLeft", 0, true, false},
                                           QuestionCase{"OneLeftAndAScreen", 1, true, true},
                                           QuestionCase{"OneLeftNoScreen", 1, false, false},
                                           QuestionCase{"SeveralLeftAndAScreen", 4, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InGameControllerTest, QuestShownOutsideTheIntroComplainsAndStillRolls) {
    Hill().PowerPlaysRemaining = 0;
    // A state other than WaitingToRoll, the one in which QuestShown belongs. The call is logged as
    // an error but still obeyed, so the player is not left stuck.
    controller->SetState(State::ResettingForRun);
    controller->QuestShown();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QuestShown called in wrong game state ResettingForRun"));
    EXPECT_EQ(controller->CurrentState(), State::RollingTop);
}

// AtReset and AtEnd are the hill's remaining power plays at the two ends of the run; Reported is
// how often the analytics line must appear.
struct PowerPlayUseCase {
    const char* Name;
    int AtReset;
    int AtEnd;
    int Reported;
};

void PrintTo(const PowerPlayUseCase& c, std::ostream* out) { *out << c.Name; }

class PowerPlayUseTest : public RunFixture, public ::testing::WithParamInterface<PowerPlayUseCase> {};

// The boss's hit ends the run, and analytics hears of power plays only when their count moved.
TEST_P(PowerPlayUseTest, TheBossHitEndsTheRunAndReportsAPowerPlayOnlyWhenOneWasUsed) {
    const PowerPlayUseCase& c = GetParam();
    // The count has to be in place before the reset and may change only after it, because the run
    // compares the two.
    Hill().PowerPlaysRemaining = c.AtReset;
    controller->ResetForRun(false);
    controller->SetState(State::RollingFinalMoments);
    // Set after the reset and with no frame run before the hit, so the finish time must equal it
    // exactly.
    controller->CurrentRunTime = 42.5f;
    Hill().PowerPlaysRemaining = c.AtEnd;
    // Installed just before the hit, so the recorder holds what the end of the run sends and
    // nothing from the reset.
    const auto analytics = engine::test::AnalyticsRecorder::Install();
    engine::Analytics::Start();

    BossMonster::BossHitComplete.Raise();

    EXPECT_EQ(controller->CurrentState(), State::Flying);
    EXPECT_EQ(controller->RunTimeAtFinish, 42.5f);
    const std::string used = engine::Format("Design(Hill_{0}:UsePowerUp:TumbixsAdventure:NotUsed)", CurrentHill::Instance()->ID());
    const std::vector<std::string> described = analytics->Described();
    EXPECT_EQ(std::count(described.begin(), described.end(), used), c.Reported) << ::testing::PrintToString(described);
}

// A difference in either direction is reported once: 2 to 1 and 2 to 3 both count, while 2 to 2
// and 0 to 0 stay silent.
INSTANTIATE_TEST_SUITE_P(Runs, PowerPlayUseTest,
                         ::testing::Values(PowerPlayUseCase{"NoneToUse", 0, 0, 0}, PowerPlayUseCase{"Unused", 2, 2, 0},
                                           PowerPlayUseCase{"OneUsed", 2, 1, 1},
                                           PowerPlayUseCase{"OneBoughtDuringTheRun", 2, 3, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InGameControllerTest, TheResetClearsTheRunsRecord) {
    controller->OnMetersFlown(12);
    controller->ClayCollectedThisRun = ClayCollection(3);
    controller->ClayCollectedThisRun.AddSingleColour(0, 7);
    // Makes sure the flag is really set, or the check after the reset would prove nothing.
    ASSERT_TRUE(controller->DoneBestScoreEvent);
    controller->ResetForRun(false);
    EXPECT_EQ(controller->MetersFlown, 0);
    EXPECT_FALSE(controller->DoneBestScoreEvent);
    EXPECT_EQ(controller->ClayCollectedThisRun.TotalAmount(), 0.0f);
}

// The best-score event comes once, at the first metre beyond the saved best.
TEST_F(InGameControllerTest, LandingKeepsTheBallsClayAndRecordsTheFlight) {
    Hill().BestScore = 30;
    Hill().BestTime = 0;
    const float clayBefore = Save().ClayCollected.Amount(0);
    GiveBallClay(10);
    controller->SetState(State::Flying);
    heard.clear();

    // Equal to the saved best of 30, so not yet a new one. The calls add up: the next metre makes
    // 31 and raises the event, and the last four make 35 without raising it again.
    controller->OnMetersFlown(30);
    EXPECT_TRUE(heard.empty());
    controller->OnMetersFlown(1);
    controller->OnMetersFlown(4);
    // The landing records this as the hill's best time, in place of the 0 set above.
    controller->RunTimeAtFinish = 50;
    controller->Landed();

    EXPECT_EQ(heard, (std::vector<std::string>{"NewBestScore", "RunCompletedSuccess", "Landed"}));
    EXPECT_EQ(controller->MetersFlown, 35);
    // The ball's 10 clay is counted twice on purpose of the checks: once as the run's own total
    // here and once as an addition to the save below.
    EXPECT_EQ(controller->ClayCollectedThisRun.Amount(0), 10.0f);
    EXPECT_EQ(Save().ClayCollected.Amount(0), clayBefore + 10);
    EXPECT_EQ(Hill().BestScore, 35.0f);
    EXPECT_EQ(Hill().BestTime, 50.0f);
    EXPECT_TRUE(Save().Progress.FinishedOneLevel.Set);
    EXPECT_TRUE(Save().NeedToSave());
}

// The flight counts whole metres as the ball flies; on landing the prediction wins, though the
// best-score event has already gone out for a metre the record then does not keep.
TEST_F(InGameControllerTest, AFlightMeasuredPastItsPredictionEndsAtThePrediction) {
    Save().GameMode.Current = GameModeType::Quest;
    StartRolling();
    // Chosen between the two results: the 58 metres counted in the air beat 57.5, the 57 kept on
    // landing do not.
    Hill().BestScore = 57.5f;
    ball->Flight.StartDistance = 130;
    ball->Flight.FlightDistance = 57.6f;
    PlaceBall(130);

    BossMonster::BossHitComplete.Raise();
    ASSERT_EQ(controller->CurrentState(), State::Flying);
    // Metres are counted from StartDistance, so a frame with the ball still at 130 gives 0.
    harness.RunFrames(1);
    EXPECT_EQ(controller->MetersFlown, 0);
    // 58.2 m past the start is 58 whole metres, one more than the predicted 57.6 m allows.
    PlaceBall(130 + 58.2f);
    harness.RunFrames(1);
    EXPECT_EQ(controller->MetersFlown, 58);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::Landed; }, 600));

    // The prediction of 57.6 is cut to 57 whole metres and replaces the 58 counted. The saved best
    // therefore stays at 57.5, although NewBestScore was already announced.
    EXPECT_EQ(controller->MetersFlown, 57);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Predicted flight of 57 didn't match flown: 58"));
    EXPECT_EQ(heard, (std::vector<std::string>{"Flying", "NewBestScore", "RunCompletedSuccess", "Landed"}));
    EXPECT_EQ(Hill().BestScore, 57.5f);
}

// Swallowed in a quest run: nothing of the ball's clay is kept, the quest fails, and the run is
// still recorded, with no metres and its time as a best time.
TEST_F(InGameControllerTest, AQuestRunUnderTheAvalancheKeepsNoClayAndFailsItsQuest) {
    QuestProbe& quest = AddQuest();
    Save().GameMode.Current = GameModeType::Quest;
    Hill().BestTime = 0;
    Hill().BestScore = 0;
    const float clayBefore = Save().ClayCollected.Amount(0);
    GiveBallClay(10);
    controller->SetState(State::ConsumedByAvalanche);
    // Becomes the recorded best time of 21, since the saved time was set to 0 above.
    controller->CurrentRunTime = 21;
    // Drops the announcement of ConsumedByAvalanche, so the list starts with what the ball's end
    // causes.
    heard.clear();

    controller->OnTumbixDead();

    // No RunCompletedSuccess here: a swallowed quest run goes directly to its results.
    EXPECT_EQ(heard, std::vector<std::string>{"ShowingResultsGameOver"});
    EXPECT_EQ(Save().ClayCollected.Amount(0), clayBefore);
    EXPECT_EQ(controller->ClayCollectedThisRun.TotalAmount(), 0.0f);
    EXPECT_EQ(quest.Failures, std::vector<Reason>{Reason::Avalanche});
    EXPECT_EQ(Hill().BestScore, 0.0f);
    EXPECT_EQ(Hill().BestTime, 21.0f);
    EXPECT_TRUE(Save().Progress.FinishedOneLevel.Set);
    EXPECT_TRUE(Save().NeedToSave());
}

// Progress is how far the ball got, in metres. Recorded is the best score saved afterwards, and
// NewBest tells whether the event is expected.
struct FurthestCase {
    const char* Name;
    float Progress;
    float SavedBest;
    float Recorded;
    bool NewBest;
};

void PrintTo(const FurthestCase& c, std::ostream* out) { *out << c.Name; }

class MonsterLoveRecordTest : public RunFixture, public ::testing::WithParamInterface<FurthestCase> {};

// The record keeps the furthest progress rounded half to even; the best event compares it
// unrounded.
TEST_P(MonsterLoveRecordTest, RecordsTheFurthestProgressRoundedAndHeraldsABestUnrounded) {
    const FurthestCase& c = GetParam();
    QuestProbe& quest = AddQuest();
    Save().GameMode.Current = GameModeType::MonsterLove;
    Hill().BestScoreMonsterLove = c.SavedBest;
    PlaceBall(c.Progress);
    controller->SetState(State::ConsumedByAvalanche);
    heard.clear();

    controller->OnTumbixDead();

    // Unlike a swallowed quest run, a MonsterLove run counts as completed. A new best is announced
    // after that and before the results show.
    std::vector<std::string> expected{"RunCompletedSuccess"};
    if (c.NewBest) {
        expected.emplace_back("NewBestScore");
    }
    expected.emplace_back("ShowingResultsGameOver");
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Hill().BestScoreMonsterLove, c.Recorded);
    EXPECT_TRUE(quest.Failures.empty()) << "MonsterLove plays no quest";
}

// 121.5 lies halfway and goes to the even 122; 122.5 does too, downwards. 122.4 beats a best of
// 122 and is announced, yet rounds back to 122, so the record does not move. 121.6 also rounds to
// 122 but is itself below the best, so nothing is announced.
INSTANTIATE_TEST_SUITE_P(Runs, MonsterLoveRecordTest,
                         ::testing::Values(FurthestCase{"HalfRoundsUpToEven", 121.5f, 0, 122, true},
                                           FurthestCase{"HalfRoundsDownToEven", 122.5f, 0, 122, true},
                                           FurthestCase{"BeatsTheBestUnrounded", 122.4f, 122, 122, true},
                                           FurthestCase{"RoundsToTheBestWithoutBeatingIt", 121.6f, 122, 122, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The hearts become clay of colour 0, rounded up: 25 hearts at 0.5 clay each give 13.
TEST_F(InGameControllerTest, AMonsterLoveRunUnderTheAvalancheTurnsItsHeartsIntoClay) {
    Save().GameMode.Current = GameModeType::MonsterLove;
    GameModeController* modes = nullptr;
    harness.Build("GameModeController", [&modes](engine::Object& root) {
        modes = root.AddComponent<GameModeController>().Get();
        root.AddComponent<GameModeStateQuest>();
        root.AddComponent<GameModeStateMonsterLove>();
    });
    // Chooses the MonsterLove rules from the mode saved above. The hearts are set after this,
    // because the reset puts them back to 0.
    modes->ResetForRun();
    GameModeStateMonsterLove* rules = GameModeStateMonsterLove::Instance();
    ASSERT_EQ(&CurrentGameMode::GameModeState(), rules);
    rules->Hearts = 25;
    GiveBallClay(40); // the ball's own clay does not count in this mode
    const float clayBefore = Save().ClayCollected.Amount(0);
    controller->SetState(State::ConsumedByAvalanche);

    controller->OnTumbixDead();

    // 13 and not 53: the ball's own 40 is left out of both the run's total and the save.
    EXPECT_EQ(controller->ClayCollectedThisRun.Amount(0), 13.0f);
    EXPECT_EQ(Save().ClayCollected.Amount(0), clayBefore + 13);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResultsGameOver);
    log.ExpectNoErrors();
}

// FailsQuest depends on the state and the mode together; the request to go back to the frontend is
// expected in every case.
struct LeaveCase {
    const char* Name;
    InGameController::State RunState;
    GameModeType Mode;
    bool FailsQuest;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.Name; }

class LeaveRunTest : public RunFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveRunTest, LeavingGivesTheQuestUpOnlyBetweenTheIntroAndTheFlight) {
    const LeaveCase& c = GetParam();
    QuestProbe& quest = AddQuest();
    Save().GameMode.Current = c.Mode;
    int requests = 0;
    const engine::ScopedConnection flow =
        InGameController::ReturnToFrontendRequested.SubscribeScoped([&requests] { ++requests; });
    controller->SetState(c.RunState);

    // Sent the way a button would send it, not as a call on the controller, so this also covers
    // the controller's listening to UI events.
    UIEvents::SendEvent(UIEventType::ReturnToFrontend, nullptr);

    EXPECT_EQ(quest.Failures, c.FailsQuest ? std::vector<Reason>{Reason::Quit} : std::vector<Reason>{});
    EXPECT_EQ(requests, 1);
}

// A quest is given up from WaitingToRoll, RollingTop and Flying. During the reset it has not
// begun, and from Landed on the run is over, so leaving costs nothing. MonsterLove fails no quest
// even in the middle of the roll.
INSTANTIATE_TEST_SUITE_P(
    States, LeaveRunTest,
    ::testing::Values(LeaveCase{"QuestIntro", InGameController::State::WaitingToRoll, GameModeType::Quest, true},
                      LeaveCase{"Rolling", InGameController::State::RollingTop, GameModeType::Quest, true},
                      LeaveCase{"Flying", InGameController::State::Flying, GameModeType::Quest, true},
                      LeaveCase{"Resetting", InGameController::State::ResettingForRun, GameModeType::Quest, false},
                      LeaveCase{"Landed", InGameController::State::Landed, GameModeType::Quest, false},
                      LeaveCase{"Results", InGameController::State::ShowingResults, GameModeType::Quest, false},
                      LeaveCase{"MonsterLove", InGameController::State::RollingTop, GameModeType::MonsterLove, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InGameControllerTest, TheResultsScreenAndTheShopMoveTheRunBetweenResultsAndThePrizeMachine) {
    controller->SetState(State::Landed);
    // The screen reports its progress through events, and the controller moves on inside the call,
    // so no frame is needed here.
    FlyingGUIController::FinishedAnimatingResults.Raise();
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    controller->GoToShop();
    EXPECT_EQ(controller->CurrentState(), State::Quib);
    FlyingGUIController::ReturnedToResults.Raise();
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);

    int plays = 0;
    const engine::ScopedConnection flow = InGameController::PlayPressedEvent.SubscribeScoped([&plays] { ++plays; });
    // The controller only passes the press on as an event; whoever listens decides what happens
    // next.
    controller->PressedPlay();
    EXPECT_EQ(plays, 1);
}

// Hill 1 at level 0 is 150 m long: the horizon is at 110 m, the final moments at 125 m.
TEST_F(InGameControllerTest, TheBallsProgressTakesTheRunPastTheHorizonIntoTheFinalMoments) {
    Save().GameMode.Current = GameModeType::Quest;
    StartRolling();
    // The marks are checked in the frame update, so the ball is placed, one frame runs and then
    // the state is read.
    const auto stateAt = [this](float progress) {
        PlaceBall(progress);
        harness.RunFrames(1);
        return controller->CurrentState();
    };
    EXPECT_EQ(stateAt(110), State::RollingTop) << "a mark reached is not passed";
    EXPECT_EQ(stateAt(110.01f), State::RollingApproach);
    EXPECT_EQ(stateAt(125), State::RollingApproach);
    // Each step moves on by one state, since the approach must come before the final moments.
    EXPECT_EQ(stateAt(125.01f), State::RollingFinalMoments);
    EXPECT_EQ(stateAt(400), State::RollingFinalMoments) << "the boss's hit moves it on";
    // Staying in a state announces nothing: five frames give just the two changes, with
    // FlickZoneEntered belonging to the approach.
    EXPECT_EQ(heard, (std::vector<std::string>{"RollingApproach", "FlickZoneEntered", "RollingFinalMoments"}));
}

TEST_F(InGameControllerTest, AMonsterLoveRunHasNoBottomToRollInto) {
    Save().GameMode.Current = GameModeType::MonsterLove;
    StartRolling();
    // Far beyond the 110 m and 125 m marks that move a quest run on at hill 1.
    PlaceBall(1000);
    harness.RunFrames(3);
    EXPECT_EQ(controller->CurrentState(), State::RollingTop);
}

// Front is the avalanche's PointOfCollapse, in the same metres along the hill as Progress.
struct AvalancheCase {
    const char* Name;
    float Progress;
    float Front;
    InGameController::State Expected;
};

void PrintTo(const AvalancheCase& c, std::ostream* out) { *out << c.Name; }

class AvalancheTest : public RunFixture, public ::testing::WithParamInterface<AvalancheCase> {};

// The avalanche is asked first, so a ball past the horizon in the frame it is caught is caught.
TEST_P(AvalancheTest, TheFrontReachingTheBallEndsTheRollBeforeTheHorizonCounts) {
    const AvalancheCase& c = GetParam();
    Save().GameMode.Current = GameModeType::Quest;
    StartRolling();
    harness.Build("HillCollapser", [&c](engine::Object& root) {
        root.AddComponent<HillCollapser>()->PointOfCollapse = c.Front;
    });
    PlaceBall(c.Progress);
    // A single frame, so the avalanche and the horizon are judged together and the order of the
    // two checks shows in the result.
    harness.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), c.Expected);
}

// The front catches the ball when it draws level: 20 against 20 ends the roll, 19.9 does not. At
// 111 m the ball is past the 110 m horizon, yet a front at 111 still wins; with the front back at
// 100 the horizon counts and the approach begins.
INSTANTIATE_TEST_SUITE_P(
    Fronts, AvalancheTest,
    ::testing::Values(AvalancheCase{"Behind", 20, 19.9f, InGameController::State::RollingTop},
                      AvalancheCase{"AtTheBall", 20, 20, InGameController::State::ConsumedByAvalanche},
                      AvalancheCase{"BeyondTheBall", 20, 21, InGameController::State::ConsumedByAvalanche},
                      AvalancheCase{"AtTheBallPastTheHorizon", 111, 111, InGameController::State::ConsumedByAvalanche},
                      AvalancheCase{"BehindPastTheHorizon", 111, 100, InGameController::State::RollingApproach}),
    [](const auto& info) { return std::string(info.param.Name); });

// The managers of a loaded run, empty.
class LoadedRunTest : public RunFixture {
protected:
    // With both managers present and initialised, StartRun finds nothing to load and can go
    // straight to the reset.
    void AddRunManagers() {
        harness.Build("InGame", [](engine::Object& root) { root.AddComponent<InGameComponentManager>(); });
        harness.Build("Hill1", [](engine::Object& root) { root.AddComponent<HillComponentManager>(); });
        InGameComponentManager::Instance()->Initialise();
        HillComponentManager::Instance()->Initialise();
    }

    int FramesResetting() {
        int frames = 0;
        harness.RunUntil(
            [this, &frames] {
                // Counted inside the condition, so each look at the state during the reset adds
                // one; looks during Loading or at WaitingToRoll add nothing.
                frames += controller->CurrentState() == State::ResettingForRun ? 1 : 0;
                return controller->CurrentState() == State::WaitingToRoll;
            },
            600);
        return frames;
    }
};

TEST_F(LoadedRunTest, ARunOnLoadedScenesResetsAtOnceAndWaitsTheTipTimeFromThere) {
    AddRunManagers();
    // Moves the clock on before the run starts, so a tip time wrongly measured from an earlier
    // moment would end too soon.
    harness.RunFrames(10);
    const double startedAt = engine::Time::NowDouble();
    controller->StartRun();
    EXPECT_EQ(controller->CurrentState(), State::ResettingForRun);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->CurrentState() == State::WaitingToRoll; }, 600));
    EXPECT_NEAR(engine::Time::NowDouble() - startedAt, controller->MinTipReadingTime, 1.0 / 60 + 1e-4);
    log.ExpectNoErrors();
}

// The tip time runs from the start of loading, so a load that outlasts it leaves one frame of reset.
TEST_F(LoadedRunTest, ALoadLongerThanTheTipTimeLeavesOneFrameOfReset) {
    engine::ContentStore& store = engine::ContentStore::Instance();
    // The two scenes the run loads, one manager in each. The managers must come from here, since
    // this test does not call AddRunManagers.
    store.AddSceneJson("hillgeneric", R"({"format": 1, "roots": [{"name": "InGame", "components": [{"type": "InGameComponentManager"}]}]})");
    store.AddSceneJson("hill1", R"({"format": 1, "roots": [{"name": "Hill1", "components": [{"type": "HillComponentManager"}]}]})");
    harness.Build("BuildDetails", [](engine::Object& root) { root.AddComponent<BuildDetails>(); });
    // Shorter than one frame of 1/60 s, about 0.0167 s, so the tip time is already over when
    // loading ends.
    controller->MinTipReadingTime = 0.01f;

    controller->StartRun();
    EXPECT_EQ(controller->CurrentState(), State::Loading);
    EXPECT_EQ(FramesResetting(), 1);
    EXPECT_TRUE(controller->Loaded);
    EXPECT_TRUE(controller->ScenesLoaded);
    // The test never initialises the managers itself, so finding them ready shows that the load
    // did it before the run reached WaitingToRoll.
    EXPECT_TRUE(InGameComponentManager::Instance()->Initialised());
    EXPECT_TRUE(HillComponentManager::Instance()->Initialised());
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
