// The game as a player meets it, headless from the first scene: the world map's play button,
// the mode choice, the loading screen and the run, and back to the map.
#include "FlowFixture.h"
#include "src/content/PendingContentWarnings.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/test/ScriptedInput.h"

#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;

class RunScenarioTest : public FlowFixture {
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

    // Taps the centre of a world-map object, as the map's camera shows it.
    void TapOnMap(const std::string& name) {
        const engine::Object* object = harness.GetWorld().Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(engine::Camera::Main(), nullptr);
        const engine::Vector3 point = engine::Camera::Main()->WorldToScreenPoint(object->GetTransform().Position());
        input->Tap(point.x, point.y);
    }

    // The back key, as a phone's back button arrives.
    void PressEscape() {
        input->PressKey(engine::KeyCode::Escape);
        harness.RunFrames(1);
        input->ReleaseKey(engine::KeyCode::Escape);
    }

    // The mode buttons sit 200 widget units either side of the centre of the 1280 x 720 screen.
    void TapModeButton(bool adventure) { input->Tap(adventure ? 440.0f : 840.0f, 360.0f); }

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

    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    engine::ScopedConnection runStates;
    std::vector<RunState> runSequence;
    double loadingStartedAt = -1;
    double resetEndedAt = -1;
};

TEST_F(RunScenarioTest, FromTheMapsPlayButtonIntoAnAdventureAndBackToTheMap) {
    ReachWorldMap();
    runSequence.clear();
    const int playsBefore = Hill().NumPlays;
    const float bestScore = Hill().BestScore;
    const float bestTime = Hill().BestTime;

    TapOnMap("PlayButton");
    ASSERT_TRUE(harness.RunUntil([] { return WidgetPanelManager::Instance()->TopPanel() != nullptr; }, 5));
    EXPECT_EQ(Panels().TopPanel(), Panels().ModeChoicePanel.Get());
    const std::size_t choiceMark = log.Entries().size();
    TapModeButton(true);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_EQ(FlowStatesLogged(choiceMark), (std::vector<std::string>{"WaitingForGameToTransitionOut", "WaitingForLoadScreen",
                                                                       "LoadingInGame", "InGame"}));
    harness.RunFrames(1);

    EXPECT_EQ(runSequence, (std::vector<RunState>{RunState::Loading, RunState::ResettingForRun, RunState::WaitingToRoll,
                                                  RunState::RollingTop}));
    EXPECT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::Quest);
    EXPECT_EQ(Hill().NumPlays, playsBefore + 1);
    // The reset was there before the tip time ran out, so it ends with the tip time.
    EXPECT_GE(resetEndedAt - loadingStartedAt, InGameController::Instance()->MinTipReadingTime - 1e-4);
    EXPECT_LT(resetEndedAt - loadingStartedAt, InGameController::Instance()->MinTipReadingTime + 1.0 / 30 + 1e-4);

    runSequence.clear();
    const std::size_t backMark = log.Entries().size();
    PressEscape();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_EQ(FlowStatesLogged(backMark), (std::vector<std::string>{"LoadingFrontend", "Frontend"}));
    EXPECT_EQ(runSequence, std::vector<RunState>{RunState::NotStarted});
    EXPECT_FALSE(RunScenesLoaded());
    EXPECT_EQ(Hill().BestScore, bestScore) << "leaving records nothing";
    EXPECT_EQ(Hill().BestTime, bestTime);
    ExpectNoComplaintsButPendingOnes(log);
}

// The second button chooses the other mode; the buttons write the mode, not the flow.
TEST_F(RunScenarioTest, TheMonsterLoveButtonStartsAMonsterLoveRun) {
    ReachWorldMap();
    SaveData::Instance()->GameMode.Current = GameModeType::Quest;
    PressPlayOnMap();
    TapModeButton(false);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    EXPECT_EQ(SaveData::Instance()->GameMode.Current, GameModeType::MonsterLove);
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
    harness.RunFrames(1);
    EXPECT_EQ(InGameController::Instance()->CurrentState(), RunState::RollingTop);

    PressEscape();
    ASSERT_TRUE(RunUntilState(MetaState::Frontend, 300));
    EXPECT_FALSE(RunScenesLoaded());
}

// Behind a panel the map takes no presses.
TEST_F(RunScenarioTest, ThePlayButtonIsDeadUnderAPanel) {
    ReachWorldMap();
    Panels().PushPanelOnStack(Panels().DownloadClassicPanel.Get());
    harness.RunFrames(1);
    TapOnMap("PlayButton");
    harness.RunFrames(5);
    EXPECT_EQ(Panels().TopPanel(), Panels().DownloadClassicPanel.Get());
    EXPECT_EQ(Meta().CurrentState(), MetaState::Frontend);
}

} // namespace
} // namespace squelbo::test
