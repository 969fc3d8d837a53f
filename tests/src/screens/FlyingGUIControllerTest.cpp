#include "src/run/RunFixture.h"

#include "screens/FlyingGUIController.h"
#include "ui/UIEvents.h"

#include <optional>

namespace squelbo::test {
namespace {

// A quest whose outcome the test sets, recording what the results do with it.
class LandingQuest final : public CurrentQuest {
public:
    bool HasQuest() const override { return Has; }
    bool QuestComplete() const override { return Passed; }
    bool MoveOn(bool skipped) override {
        MovedOn.push_back(skipped);
        return false;
    }
    void MarkFailed(QuestFailReason reason) override { Failures.push_back(reason); }

    bool Has = true;
    bool Passed = false;
    std::vector<bool> MovedOn;
    std::vector<QuestFailReason> Failures;
};

class FlyingGUIControllerTest : public RunFixture {
protected:
    FlyingGUIControllerTest() {
        harness.Build("FlyingGUI", [this](engine::Object& root) { screen = root.AddComponent<FlyingGUIController>().Get(); });
        // Subscribed after the screen, so it hears what a listener later than the screen hears.
        connections.push_back(InGameController::StateChanged.SubscribeScoped(
            [this](State state) { heardLater.emplace_back(InGameController::StateName(state)); }));
        connections.push_back(FlyingGUIController::FinishedAnimatingResults.SubscribeScoped([this] { ++finished; }));
    }

    LandingQuest& AddLandingQuest() {
        LandingQuest* quest = nullptr;
        harness.Build("CurrentQuest", [&quest](engine::Object& root) { quest = root.AddComponent<LandingQuest>().Get(); });
        return *quest;
    }

    // The run's end as the controller reaches it: the record marked for saving, then the state.
    void EndIn(State state) {
        Save().MarkAsNeedToSave(false);
        controller->SetState(state);
    }

    FlyingGUIController* screen = nullptr;
    std::vector<std::string> heardLater;
    int finished = 0;
};

// Dismissing the intro inside the change would make later listeners hear RollingTop first.
TEST_F(FlyingGUIControllerTest, TheIntroStandInDismissesTheQuestInTheNextFrameCall) {
    Hill().PowerPlaysRemaining = 0;
    controller->ResetForRun(true);
    ASSERT_TRUE(harness.RunUntil([this] { return controller->ReadyToShow(); }, 600));
    harness.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), State::RollingTop);
    const std::vector<std::string> expected{"ResettingForRun", "WaitingToRoll", "RollingTop"};
    EXPECT_EQ(heardLater, expected);
    log.ExpectNoErrors();

    harness.RunFrames(5);
    EXPECT_EQ(heardLater, expected) << "one dismissal per intro";
}

TEST_F(FlyingGUIControllerTest, AnIntroLeftBeforeItsFrameIsNotDismissedLater) {
    controller->SetState(State::WaitingToRoll);
    controller->SetState(State::NotStarted);
    harness.RunFrames(2);
    EXPECT_EQ(controller->CurrentState(), State::NotStarted);
    log.ExpectNoErrors();
}

TEST_F(FlyingGUIControllerTest, BackLeavesNothingWhileTheFlowDoesNotShowTheRun) {
    int returns = 0;
    const engine::ScopedConnection leave =
        UIEvents::ReturnToFrontend.SubscribeScoped([&returns](engine::Object*) { ++returns; });
    controller->SetState(State::RollingTop);
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Back);
    EXPECT_EQ(returns, 0) << "no flow here, so never in its InGame state";
}

// After a landing the quest is settled as the quest card would, then the results are final at
// once: the run shows them and the save is written, in the frame after the landing.
struct LandingCase {
    const char* Name;
    std::optional<bool> Passed; // none: the run had no quest
    std::vector<bool> MovedOn;
    std::vector<CurrentQuest::QuestFailReason> Failures;
};

class FlyingGUILandingTest : public FlyingGUIControllerTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(FlyingGUILandingTest, SettlesTheQuestAndShowsTheResultsInTheNextFrame) {
    const LandingCase& landing = GetParam();
    LandingQuest& quest = AddLandingQuest();
    quest.Has = landing.Passed.has_value();
    quest.Passed = landing.Passed.value_or(false);
    heardLater.clear();

    EndIn(State::Landed);
    EXPECT_EQ(controller->CurrentState(), State::Landed) << "nothing inside the change";
    EXPECT_TRUE(quest.MovedOn.empty());
    harness.RunFrames(1);

    EXPECT_EQ(quest.MovedOn, landing.MovedOn);
    EXPECT_EQ(quest.Failures, landing.Failures);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    EXPECT_EQ(heardLater, (std::vector<std::string>{"Landed", "ShowingResults"}));
    EXPECT_FALSE(Save().NeedToSave()) << "the results write the save";

    harness.RunFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(quest.MovedOn.size() + quest.Failures.size(), landing.MovedOn.size() + landing.Failures.size());
}

INSTANTIATE_TEST_SUITE_P(
    Quests, FlyingGUILandingTest,
    ::testing::Values(LandingCase{"Passed", true, {false}, {}},
                      LandingCase{"Missed", false, {}, {CurrentQuest::QuestFailReason::FinishedRun}},
                      LandingCase{"NoQuest", std::nullopt, {}, {}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.Name); });

TEST_F(FlyingGUIControllerTest, ALandingWithoutAQuestComponentStillShowsTheResults) {
    EndIn(State::Landed);
    harness.RunFrames(1);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    EXPECT_FALSE(Save().NeedToSave());
}

// MonsterLove always ends under the avalanche and counts its hearts' clay there; a Quest run
// caught by it counts nothing and stays on its game-over results.
TEST_F(FlyingGUIControllerTest, AGameOverShowsTheResultsOnlyInMonsterLove) {
    LandingQuest& quest = AddLandingQuest();
    Save().GameMode.Current = GameModeType::Quest;
    EndIn(State::ShowingResultsGameOver);
    harness.RunFrames(3);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResultsGameOver);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Save().NeedToSave()) << "written when the next loading screen hides";

    Save().GameMode.Current = GameModeType::MonsterLove;
    EndIn(State::ShowingResultsGameOver);
    EXPECT_EQ(finished, 0);
    harness.RunFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    EXPECT_FALSE(Save().NeedToSave());
    EXPECT_TRUE(quest.MovedOn.empty());
    EXPECT_TRUE(quest.Failures.empty()) << "the avalanche fails a quest in the run controller";
}

// The two results buttons act in the screen's next frame call, and only on the results.
TEST_F(FlyingGUIControllerTest, TheResultsButtonsPlayAgainOrLeaveForTheMap) {
    int plays = 0;
    int returns = 0;
    connections.push_back(InGameController::PlayPressedEvent.SubscribeScoped([&plays] { ++plays; }));
    connections.push_back(UIEvents::ReturnToFrontend.SubscribeScoped([&returns](engine::Object*) { ++returns; }));
    const auto press = [](GameButtonType button) { UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, button); };

    controller->SetState(State::RollingTop);
    press(GameButtonType::Restart);
    press(GameButtonType::Quit);
    harness.RunFrames(2);
    EXPECT_EQ(plays + returns, 0) << "no results yet";

    for (const State results : {State::ShowingResults, State::ShowingResultsGameOver}) {
        SCOPED_TRACE(InGameController::StateName(results));
        plays = 0;
        returns = 0;
        controller->SetState(results);
        press(GameButtonType::Restart);
        EXPECT_EQ(plays, 0);
        harness.RunFrames(1);
        EXPECT_EQ(plays, 1);
        press(GameButtonType::Quit);
        EXPECT_EQ(returns, 0);
        harness.RunFrames(2);
        EXPECT_EQ(returns, 1);
        EXPECT_EQ(plays, 1);
        press(GameButtonType::GoToShop);
        harness.RunFrames(1);
        EXPECT_EQ(plays + returns, 2) << "the shop comes with the results screen";
    }
}

// Switched on again once the run has ended, as after the prize machine's panel, the screen
// shows the results again without counting anything.
TEST_F(FlyingGUIControllerTest, SwitchedOnAgainAfterTheRunTheResultsReturn) {
    int returned = 0;
    connections.push_back(FlyingGUIController::ReturnedToResults.SubscribeScoped([&returned] { ++returned; }));
    controller->SetState(State::RollingTop);
    screen->SetEnabled(false);
    screen->SetEnabled(true);
    harness.RunFrames(1);
    EXPECT_EQ(returned, 0) << "a resumed run is not over";

    controller->SetState(State::Quib);
    screen->SetEnabled(false);
    screen->SetEnabled(true);
    EXPECT_EQ(returned, 0);
    harness.RunFrames(1);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(controller->CurrentState(), State::ShowingResults);
    EXPECT_EQ(finished, 0);
}

TEST_F(FlyingGUIControllerTest, ASecondScreenTakesOverWithAnError) {
    FlyingGUIController* second = nullptr;
    harness.Build("FlyingGUI2", [&second](engine::Object& root) { second = root.AddComponent<FlyingGUIController>().Get(); });
    EXPECT_EQ(FlyingGUIController::Instance(), second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one fflyingguicontroller instance"));
}

} // namespace
} // namespace squelbo::test
