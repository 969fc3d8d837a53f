// The avalanche's front on hill 1's shipped values (start 8 m behind the start line plus the
// ball's 0.25 m, lag at most 14 m, held 1 s at 1.5 m behind the ball's back, starts after 1.5 s,
// 2.5 to 7 m/s over the hill's top length of 400 m, the sweep 1.2 s), stepped one fixed step a
// frame with the ball placed by hand.
#include "src/run/RunFixture.h"

#include "camera/CameraDirector.h"
#include "content/HillDefinition.h"
#include "hill/HillCollapser.h"
#include "hill/HillCollapserTracker.h"
#include "run/GameModeStateMonsterLove.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using AvalancheState = HillCollapser::State;
using engine::LogLevel;

constexpr float FrameDelta = 0.02f;

class HillCollapserTest : public RunFixture {
protected:
    HillCollapserTest() {
        harness.Build("Avalanche", [this](engine::Object& root) {
            avalanche = root.AddComponent<HillCollapser>().Get();
            tracker = root.AddComponent<HillCollapserTracker>().Get();
        });
        connections.push_back(HillCollapser::StateChanged.SubscribeScoped([this](AvalancheState state) { states.push_back(state); }));
    }

    // The ball stays where it is put: only the avalanche moves.
    void Roll(GameModeType mode = GameModeType::Quest) {
        Save().GameMode.Current = mode;
        StartRolling();
        ball->SetEnabled(false);
        PlaceBall(0);
        states.clear();
    }

    // Past the start time, so the next step rolls.
    void RollNow(GameModeType mode = GameModeType::Quest) {
        Roll(mode);
        controller->CurrentRunTime = 2;
        Steps(1);
        ASSERT_EQ(avalanche->CurrentState(), AvalancheState::Rolling);
        states.clear();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            harness.SetNextDelta(FrameDelta);
            harness.RunFrames(1);
        }
    }

    // Steps until `done`, at most `limit`; the steps it took.
    template <class F>
    int StepsUntil(F done, int limit = 2000) {
        int steps = 0;
        while (!done() && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }

    static HillCollapseParams& QuestParams() {
        const HillDefinition& hill = *CurrentHill::Instance()->Definition();
        return const_cast<HillCollapseParams&>(hill.CollapseParams(GameModeType::Quest));
    }

    HillCollapser* avalanche = nullptr;
    HillCollapserTracker* tracker = nullptr;
    std::vector<AvalancheState> states;
};

TEST_F(HillCollapserTest, WaitsDisabledUntilTheResetThenStartsOnlyOnceTheStartTimeIsPassed) {
    EXPECT_FALSE(avalanche->Enabled());
    EXPECT_FALSE(avalanche->ReachedTumbix());
    Roll();
    EXPECT_TRUE(avalanche->Enabled());
    EXPECT_FLOAT_EQ(avalanche->PointOfCollapse, -8.25f);
    EXPECT_EQ(avalanche->Level, HillCollapser::StartLevel);
    EXPECT_EQ(avalanche->CurrentSpeed, 2.5f);

    controller->CurrentRunTime = 1.5f;
    Steps(1);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::WaitingToRoll);
    controller->CurrentRunTime = std::nextafter(1.5f, 2.0f);
    Steps(1);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::Rolling);
    EXPECT_EQ(states, std::vector<AvalancheState>{AvalancheState::Rolling});
}

// From -8.25 m to the warning line at -1.75 m at 2.5 m/s takes 130 steps; it is held there 1 s
// (50 steps), then closes the last 1.75 m in 35 more. The sweep from the ball to the screen's top
// edge then takes 1.2 s, and the run ends.
TEST_F(HillCollapserTest, AStandingBallIsClosedInHeldAtTheWarningLineThenReachedAndSweptAway) {
    RollNow();
    const int closing = StepsUntil([this] { return avalanche->PointOfCollapse >= -1.75f; });
    EXPECT_NEAR(closing, 130, 1);
    const int held = StepsUntil([this] { return avalanche->PointOfCollapse > -1.75f; });
    EXPECT_NEAR(held, 50, 1);
    const int reaching = StepsUntil([this] { return controller->CurrentState() == State::ConsumedByAvalanche; });
    EXPECT_NEAR(reaching, 35, 1);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::ConsumingTumbix);
    EXPECT_NEAR(avalanche->CurrentSpeed, CameraDirector::ScreenTop() / 1.2f, 1e-4f);

    const int sweeping = StepsUntil([this] { return avalanche->CurrentState() == AvalancheState::ConsumedTumbix; });
    EXPECT_NEAR(sweeping, 60, 1);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResultsGameOver);
    EXPECT_EQ(states, (std::vector<AvalancheState>{AvalancheState::ConsumingTumbix, AvalancheState::ConsumedTumbix}));
    EXPECT_GT(avalanche->PointOfCollapse, CameraDirector::ScreenTop());
    EXPECT_EQ(tracker->GetTransform().Position().z, avalanche->PointOfCollapse);
}

// However fast the ball pulls away, the front is never further behind than the lag allows:
// 14 m, and 1.5 m more a MonsterLove level.
TEST_F(HillCollapserTest, TheFrontJumpsToStayWithinItsLagOfAFastBall) {
    const struct {
        GameModeType Mode;
        int Level;
        float Lag;
    } cases[] = {{GameModeType::Quest, 1, 14}, {GameModeType::MonsterLove, 0, 14}, {GameModeType::MonsterLove, 1, 15.5f},
                 {GameModeType::MonsterLove, 2, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Mode)) + " level " + std::to_string(c.Level));
        RollNow(c.Mode);
        avalanche->Level = c.Level;
        PlaceBall(60);
        Steps(1);
        EXPECT_FLOAT_EQ(avalanche->PointOfCollapse, 60 - c.Lag);
    }
}

// The front passes the horizon (110 m on hill 1's 150 m) and stops there; the avalanche one sees
// then backs off at 3 m/s to about 20 m, the front itself staying put.
TEST_F(HillCollapserTest, WithABottomItStopsPastTheHorizonAndBacksOutOfView) {
    RollNow();
    PlaceBall(125);
    Steps(1);
    const float stoppedAt = avalanche->PointOfCollapse;
    EXPECT_FLOAT_EQ(stoppedAt, 111);
    Steps(1);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::Stopped);
    EXPECT_TRUE(avalanche->Stopped());
    Steps(100);
    EXPECT_NEAR(avalanche->BackOffAmount, -6, 1e-3f);
    Steps(400);
    EXPECT_LE(avalanche->BackOffAmount, HillCollapser::FurthestBackOff);
    EXPECT_GT(avalanche->BackOffAmount, HillCollapser::FurthestBackOff - 3 * FrameDelta - 1e-4f);
    EXPECT_EQ(avalanche->PointOfCollapse, stoppedAt);
    EXPECT_FLOAT_EQ(tracker->GetTransform().Position().z, stoppedAt + avalanche->BackOffAmount);
    EXPECT_EQ(states, (std::vector<AvalancheState>{AvalancheState::Stopped}));
}

// A front waiting to start leaves its object (and so what the culling boxed) untouched, and puts
// back what something else moved.
TEST_F(HillCollapserTest, AWaitingFrontLeavesItsObjectAloneUntilSomethingMovesIt) {
    Roll();
    Steps(2);
    engine::Transform& front = tracker->GetTransform();
    const std::uint64_t placed = front.ChangeStamp();
    Steps(3);
    EXPECT_EQ(front.ChangeStamp(), placed);
    EXPECT_EQ(front.Position().z, avalanche->PointOfCollapse);

    front.SetPosition({4, 0, 30});
    Steps(1);
    EXPECT_EQ(front.Position(), engine::Vector3(0, 0, avalanche->PointOfCollapse));
}

TEST_F(HillCollapserTest, InMonsterLoveItChasesPastTheHorizon) {
    RollNow(GameModeType::MonsterLove);
    PlaceBall(300);
    Steps(5);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::Rolling);
    EXPECT_GT(avalanche->PointOfCollapse, 280);
}

// Matches raise the level to 2 and no further; a bounce below level 0 forces the next step past
// the ball, with no hold at the warning line.
TEST_F(HillCollapserTest, MatchesAndBouncesMoveTheLevelAndABounceAtTheBottomLetsItCatchTheBall) {
    RollNow(GameModeType::MonsterLove);
    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(1);
    GameModeStateMonsterLove::HeartsMatchedEvent.Raise(3);
    EXPECT_EQ(avalanche->Level, 2);
    GameModeStateMonsterLove::ObstalceHitEvent.Raise();
    GameModeStateMonsterLove::ObstalceHitEvent.Raise();
    EXPECT_EQ(avalanche->Level, 0);
    EXPECT_FALSE(avalanche->ForceDeath);
    GameModeStateMonsterLove::ObstalceHitEvent.Raise();
    EXPECT_EQ(avalanche->Level, 0);
    EXPECT_TRUE(avalanche->ForceDeath);

    PlaceBall(50);
    Steps(1);
    EXPECT_FLOAT_EQ(avalanche->PointOfCollapse, 50 - (14 - 1.1f * 14));
    EXPECT_TRUE(avalanche->ReachedTumbix());
    EXPECT_EQ(controller->CurrentState(), State::ConsumedByAvalanche);

    // The next run starts at the start level again, with no forced death.
    controller->ResetForRun(false);
    EXPECT_EQ(avalanche->Level, HillCollapser::StartLevel);
    EXPECT_FALSE(avalanche->ForceDeath);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::WaitingToRoll);
}

// One step's speed for the ball at a progress: Quest's share of the top length (400 m), and
// MonsterLove's share of the ball's own top speed (2 to 10 m/s between 10 and 200 m), climbing
// from 1 towards 1.05 over 300 m past 200 m.
TEST_F(HillCollapserTest, TheSpeedFollowsTheBallsProgressByMode) {
    const struct {
        const char* Name;
        GameModeType Mode;
        float Progress;
        float Speed;
        float Normalised;
    } cases[] = {
        {"quest at the top", GameModeType::Quest, 0, 2.5f, 0},
        {"quest half way", GameModeType::Quest, 200, 4.75f, 0.5f},
        {"quest past the top length", GameModeType::Quest, 600, 7, 1},
        {"love at the start", GameModeType::MonsterLove, 0, 0.6f * 2, 0},
        {"love half way", GameModeType::MonsterLove, 105, (0.6f + 0.5f * 0.4f) * 6, 0.5f},
        {"love at top speed", GameModeType::MonsterLove, 200, 10, 1},
        {"love 150 m past it", GameModeType::MonsterLove, 350, (1 + 0.05f * 0.5f) * 10, 1},
        {"love far past it", GameModeType::MonsterLove, 900, 1.05f * 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RollNow(c.Mode);
        PlaceBall(c.Progress);
        Steps(1);
        EXPECT_NEAR(avalanche->CurrentSpeed, c.Speed, 1e-4f);
        EXPECT_NEAR(avalanche->NormalisedSpeed, c.Normalised, 1e-6f);
    }
}

// Without a length to measure against the front runs at its end speed; without a span past the
// ball's top speed MonsterLove's share is at its highest at once; a build's multiplier scales it.
TEST_F(HillCollapserTest, DivisorsOfZeroGiveTheFullFactorAndTheBuildScalesTheSpeed) {
    auto& levels = const_cast<HillDefinition*>(CurrentHill::Instance()->Definition())->UpgradeLevels;
    for (auto& level : levels) {
        level.Length = 0;
    }
    RollNow();
    Steps(1);
    EXPECT_EQ(avalanche->NormalisedSpeed, 1);
    EXPECT_FLOAT_EQ(avalanche->CurrentSpeed, 7);

    const HillDefinition& hill = *CurrentHill::Instance()->Definition();
    const_cast<HillCollapseParams&>(hill.CollapseParams(GameModeType::MonsterLove)).ProgressPassedMaxTumbixSpeedForMaxRatio = 0;
    RollNow(GameModeType::MonsterLove);
    PlaceBall(200);
    Steps(1);
    EXPECT_FLOAT_EQ(avalanche->CurrentSpeed, 10.5f);

    harness.Build("BuildDetails", [](engine::Object& root) { root.AddComponent<BuildDetails>()->AvalancheSpeedMultiplier = 0; });
    RollNow();
    const float front = avalanche->PointOfCollapse;
    Steps(10);
    EXPECT_EQ(avalanche->CurrentSpeed, 0);
    EXPECT_EQ(avalanche->PointOfCollapse, front) << "behind its lag, a still front stays";
}

TEST_F(HillCollapserTest, NothingMovesWhileTheRunIsPausedTheSweepIncluded) {
    RollNow();
    controller->Pause(false);
    const float front = avalanche->PointOfCollapse;
    Steps(20);
    EXPECT_EQ(avalanche->PointOfCollapse, front);
    controller->Unpause();
    controller->SetState(State::ConsumedByAvalanche);
    controller->Pause(false);
    Steps(20);
    EXPECT_EQ(avalanche->PointOfCollapse, front);
    EXPECT_EQ(avalanche->CurrentState(), AvalancheState::ConsumingTumbix);
}

// A sweep whose time is 0, or whose top edge is not ahead of the ball, still runs, at 1 m/s:
// from 5 m behind the top edge that is 250 steps.
TEST_F(HillCollapserTest, ASweepNeverCrawlsBelowOneMetreASecond) {
    const float top = CameraDirector::ScreenTop();
    const struct {
        const char* Name;
        float TimeToConsume;
        float Ball;
    } cases[] = {{"no time to consume", 0, top - 4}, {"top edge behind the ball", 1.2f, top + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QuestParams().TimeToConsume = c.TimeToConsume;
        RollNow();
        PlaceBall(c.Ball);
        avalanche->PointOfCollapse = top - 5;
        controller->SetState(State::ConsumedByAvalanche);
        EXPECT_EQ(avalanche->CurrentSpeed, HillCollapser::MinConsumeSpeed);
        EXPECT_NEAR(StepsUntil([this] { return controller->CurrentState() == State::ShowingResultsGameOver; }), 250, 1);
    }
}

TEST_F(HillCollapserTest, UnusableValuesAreReportedOnceAtTheReset) {
    QuestParams().TimeToConsume = 0;
    QuestParams().MaxDistBehindTumbix = -1;
    Roll();
    Roll();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The avalanche of hill 1 in Quest: _TimeToConsume is 0 but must be above 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The avalanche of hill 1 in Quest: _MaxDistBehindTumbix is -1 but must be above 0"));

    // A lag below 0 would put the front past the ball; the usual 14 m stands in.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_MaxDistBehindTumbix is -1 but must be above 0; using 14"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_TimeToConsume is 0 but must be above 0; the sweep moves at 1 m/s"));
    RollNow();
    PlaceBall(60);
    Steps(1);
    EXPECT_FLOAT_EQ(avalanche->PointOfCollapse, 46);
}

// Speeds of 0 or below would never bring the avalanche; the usual 2.5 to 7 m/s stand in.
TEST_F(HillCollapserTest, UnusableSpeedsGiveWayToTheUsualOnes) {
    QuestParams().SpeedAtStart = 0;
    QuestParams().SpeedAtEnd = -3;
    RollNow();
    EXPECT_FLOAT_EQ(avalanche->CurrentSpeed, 2.5f);
    PlaceBall(400);
    Steps(1);
    EXPECT_FLOAT_EQ(avalanche->CurrentSpeed, 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The avalanche of hill 1 in Quest: _SpeedAtStart is 0 but must be above 0; using 2.5"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The avalanche of hill 1 in Quest: _SpeedAtEnd is -3 but must be above 0; using 7"));
}

TEST_F(HillCollapserTest, ASecondAvalancheIsReportedAndTakesOver) {
    HillCollapser* second = nullptr;
    harness.Build("Second", [&second](engine::Object& root) { second = root.AddComponent<HillCollapser>().Get(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "More than one instance of HillCollapser"));
    EXPECT_EQ(HillCollapser::Instance(), second);
}

} // namespace
} // namespace squelbo::test
