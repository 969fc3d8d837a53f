// The game as a player meets it, headless from the first scene: the world map's play button,
// the mode choice, the loading screen and the run, and back to the map.
#include "ScenarioFixture.h"
#include "src/content/PendingContentWarnings.h"
#include "support/HillsWithoutSpawnAreas.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "run/CurrentRunStats.h"

#include "engine/audio/Audio.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputNames.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/test/ScriptedInput.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;

class RunScenarioTest : public ScenarioFixture {
protected:
    RunScenarioTest() {
        runStates = InGameController::StateChanged.SubscribeScoped([this](RunState state) {
            runSequence.push_back(state);
            if (state == RunState::Loading) {
                loadingStartedAt = engine::Time::NowDouble();
            } else if (state == RunState::WaitingToRoll) {
                resetEndedAt = engine::Time::NowDouble();
            }
        });
    }

    // The flow's states as it logs them, from the log's entry `from` on.
    std::vector<std::string> FlowStatesLogged(std::size_t from) const {
        constexpr std::string_view prefix = "MetaGameController state: ";
        std::vector<std::string> states;
        const std::vector<engine::LogEntry> entries = log.Entries();
        for (std::size_t i = from; i < entries.size(); ++i) {
            if (entries[i].Message.starts_with(prefix)) {
                states.push_back(entries[i].Message.substr(prefix.size()));
            }
        }
        return states;
    }

    bool RunScenesLoaded() {
        return harness.GetWorld().Find("InGame") != nullptr || harness.GetWorld().Find("Hill1") != nullptr;
    }

    engine::ScopedConnection runStates;
    std::vector<RunState> runSequence;
    double loadingStartedAt = -1;
    double resetEndedAt = -1;
};

// The hill spawns no monsters: in MonsterLove, bounces off them take the avalanche down its levels
// until it catches the ball at once.
TEST_F(RunScenarioTest, FromTheMapIntoAnAdventureBackAndIntoAMonsterLoveRunSteeredIntoTheCurb) {
    engine::ContentStore::Instance().AddSceneJson("hill1", HillSceneWithoutSpawnAreas(ShippedHillScene(1)));
    ReachWorldMap();
    runSequence.clear();
    const int playsBefore = Hill().NumPlays;
    const float bestScore = Hill().BestScore;
    const float bestTime = Hill().BestTime;

    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return ModeChoiceOnTop(); }, 5));
    EXPECT_EQ(Panels().TopPanel(), Panels().ModeChoicePanel.Get());
    const std::size_t choiceMark = log.Entries().size();
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_EQ(FlowStatesLogged(choiceMark), (std::vector<std::string>{"WaitingForGameToTransitionOut", "WaitingForLoadScreen",
                                                                       "LoadingInGame", "InGame"}));
    const std::size_t cached = engine::ContentStore::Instance().CachedCount();
    engine::ContentStore::Instance().ReleaseUnreferenced();
    EXPECT_EQ(engine::ContentStore::Instance().CachedCount(), cached) << "the map's content is let go once the run shows";
    TapQuestCardContinue();

    EXPECT_EQ(runSequence, (std::vector<RunState>{RunState::Loading, RunState::ResettingForRun, RunState::WaitingToRoll,
                                                  RunState::RollingTop}));
    EXPECT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::Quest);
    EXPECT_EQ(Hill().NumPlays, playsBefore + 1);
    // The reset was there before the tip time ran out, so it ends with the tip time.
    EXPECT_GE(resetEndedAt - loadingStartedAt, InGameController::Instance()->MinTipReadingTime - 1e-4);
    EXPECT_LT(resetEndedAt - loadingStartedAt, InGameController::Instance()->MinTipReadingTime + 1.0 / 30 + 1e-4);
    // The run's scene loads the sounds every hill shares, and takes them away with it.
    constexpr std::string_view commonSounds = "Audio_-SFX_-Common_CommonHillSounds";
    EXPECT_TRUE(engine::Audio::IsLoaded(commonSounds));

    runSequence.clear();
    const std::size_t backMark = log.Entries().size();
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_EQ(FlowStatesLogged(backMark), (std::vector<std::string>{"LoadingFrontend", "Frontend"}));
    EXPECT_EQ(runSequence, std::vector<RunState>{RunState::NotStarted});
    EXPECT_FALSE(RunScenesLoaded());
    EXPECT_FALSE(engine::Audio::IsLoaded(commonSounds));
    EXPECT_EQ(Hill().BestScore, bestScore) << "leaving records nothing";
    EXPECT_EQ(Hill().BestTime, bestTime);

    // Again in MonsterLove, steered by a joypad's stick held right from the first roll: the
    // ball starts as big as the first zoom level holds (0.5 m, size 21.55), crosses at its own
    // 2 m/s, meets the curb at 6 - 0.6 x 0.5 = 5.7 m after about 5.7 / 2 = 2.85 s and bounces
    // off it, each time with its sound and a "Gutter" bounce.
    Build().UseJoypadIfAvailable = true;
    input->ConnectJoypad("Pad");
    input->SetAxis(std::string(engine::AxisHorizontal), 1);
    // The mode choice offers MonsterLove once the hill's boss has been beaten.
    Hill().BeastDefeatedCount = 1;
    ReachWorldMap();
    TapOnMap("Hill1PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return ModeChoiceOnTop(); }, 5));
    TapModeButton(false);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::MonsterLove);
    EXPECT_EQ(Hill().NumPlays, playsBefore + 2);
    TapQuestCardContinue();
    const Tumbix& ball = *Tumbix::Instance();
    EXPECT_NEAR(ball.RadiusMeters(), 0.5f, 1e-4f);
    EXPECT_NEAR(ball.Size(), 21.55f, 0.01f);
    const float rolledAt = engine::Time::Now();
    const GameStats& stats = CurrentRunStats::Instance()->Stats();
    // The hit places the ball on the limit and sends it back inwards within the same step.
    ASSERT_TRUE(harness.RunUntil([&stats] { return stats.TotalBounced() > 0; }, 300));
    EXPECT_NEAR(engine::Time::Now() - rolledAt, 2.85f, 0.1f);
    audio->Clear();
    float farthest = 0;
    harness.RunUntil(
        [&] {
            farthest = std::max(farthest, ball.GetTransform().Position().x);
            return false;
        },
        60);
    EXPECT_LE(farthest, 5.7f + 1e-5f);
    const std::vector<engine::test::AudioRecorder::Post> bounces = audio->Posts(Tumbix::AudioEventObstacleBounce);
    ASSERT_GE(bounces.size(), 2u);
    EXPECT_EQ(bounces[0].Param, engine::AudioParam("BounceObstacleLarge"));
    EXPECT_EQ(bounces[1].Action, engine::AudioAction::Play);
    EXPECT_EQ(bounces.size(), 2u * static_cast<std::size_t>(stats.TotalBounced() - 1)) << "a switch and a play per hit";

    // Let go, the ball turns downhill and rolls on past the hill's length: MonsterLove has no
    // bottom, and its avalanche is slower than the ball's top speed.
    input->SetAxis(std::string(engine::AxisHorizontal), 0);
    ASSERT_TRUE(harness.RunUntil([&ball] { return ball.Progress() > 150; }, 5000));
    EXPECT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    ExpectNoComplaintsButPendingOnes(log);
}

// Left alone, the ball rolls straight down at the cap times its momentum, which grows 0.00025 a
// step: after 2000 steps (40 s) the momentum is 1.5 and the ball has rolled 0.04 N + 5e-6 N (N + 1)
// = 100.01 m; at 3 m/s it then passes the horizon (110 m) 167 steps later and the final
// moments' mark (125 m) 417 steps later. The hill spawns no monsters here, which would change
// its size and so its speed cap, and the avalanche is held back, which would catch the untouched
// ball after about 20 s.
TEST_F(RunScenarioTest, ABallLeftAloneRollsDownTheMiddlePastTheMarks) {
    HoldBackTheAvalanche();
    engine::ContentStore::Instance().AddSceneJson("hill1", HillSceneWithoutSpawnAreas(ShippedHillScene(1)));
    ReachRun();
    const auto stepUntil = [this](const std::function<bool()>& done) {
        int steps = 0;
        while (!done() && steps < 5000) {
            harness.SetNextDelta(0.02);
            harness.RunFrames(1);
            steps += harness.FixedStepsLastFrame();
        }
        return steps;
    };
    const Tumbix& ball = *Tumbix::Instance();
    // Summed in single precision, the momentum reaches 1.5 only to within a rounding.
    stepUntil([&ball] { return ball.MomentumSpeedBoost() >= 1.4999f; });

    EXPECT_NEAR(ball.Progress(), 100.01f, 0.05f);
    EXPECT_NEAR(ball.Speed(), 3.0f, 1e-3f);
    EXPECT_EQ(ball.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);
    // The hill-top view of a new ball, from 1280 x 720.
    EXPECT_NEAR(CameraDirector::ScreenTop() - ball.Progress(), 7.94f, 0.1f);
    EXPECT_NEAR(CameraDirector::ScreenBottom() - ball.Progress(), -3.53f, 0.1f);
    EXPECT_NEAR(CameraDirector::ScreenLeft(), -13.73f, 0.1f);
    EXPECT_NEAR(CameraDirector::ScreenRight(), 13.73f, 0.1f);
    EXPECT_FLOAT_EQ(CameraDirector::Instance()->FingerPrintScale(), 0.8f);

    const auto inState = [](RunState state) { return InGameController::Instance()->CurrentState() == state; };
    EXPECT_NEAR(stepUntil([&] { return inState(RunState::RollingApproach); }), 167, 1);
    EXPECT_NEAR(stepUntil([&] { return inState(RunState::RollingFinalMoments); }), 250, 1);

    // The final-moments view blends in over 25 m x 0.5 / 3 m/s, about 4.2 s; then the rig stays
    // where it is and the ball rolls away from it.
    const engine::Transform& rig = *CameraDirector::Instance()->GetTransform().Parent();
    const auto stepFor = [&](float seconds) { stepUntil([end = engine::Time::NowDouble() + seconds] { return engine::Time::NowDouble() >= end; }); };
    stepFor(4.5f);
    const engine::Vector3 fixedAt = rig.Position();
    const float ballAt = ball.Progress();
    stepFor(1.0f);
    EXPECT_GT(ball.Progress(), ballAt + 2.5f);
    EXPECT_EQ(rig.Position(), fixedAt);
    EXPECT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingFinalMoments);
    ExpectNoComplaintsButPendingOnes(log);
}

// Without the hill's own scene the run still starts, with no ground, and Back leaves it.
TEST_F(RunScenarioTest, ARunWithoutItsHillSceneStillStartsAndLeaves) {
    harness.FailSceneLoad("hill1");
    ReachWorldMap();
    PressPlayOnMap();
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The run's scenes came without their InGameComponentManager and HillComponentManager"));
    PassQuestCard();
    EXPECT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);

    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_FALSE(RunScenesLoaded());
}

// A ball template without its ball: the run goes on without one, and Back still leaves it.
TEST_F(RunScenarioTest, ABallTemplateWithoutItsBallLeavesARunWithoutABall) {
    engine::ContentStore::Instance().AddTemplate("Ball/Tumbix", [](engine::Object&) {});
    ReachRun();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tumbix is missinf vital component"));
    EXPECT_EQ(Tumbix::Instance(), nullptr);
    harness.RunFrames(30);
    EXPECT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);
    LeaveRunForMap();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
}

// Behind a panel the map takes no presses.
TEST_F(RunScenarioTest, ThePlayButtonIsDeadUnderAPanel) {
    ReachWorldMap();
    Panels().PushPanelOnStack(Panels().DownloadClassicPanel.Get());
    harness.RunFrames(1);
    TapOnMap("Hill1PlayButton");
    harness.RunFrames(5);
    EXPECT_EQ(Panels().TopPanel(), Panels().DownloadClassicPanel.Get());
    EXPECT_EQ(Meta().CurrentState(), MetaState::Frontend);
}

} // namespace
} // namespace squelbo::test
