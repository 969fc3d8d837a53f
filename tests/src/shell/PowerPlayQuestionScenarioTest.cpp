#include "src/shell/FlowFixture.h"

#include "run/InGameController.h"
#include "screens/PowerPlayGUIController_PC.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"
#include "ui/UIEventType.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using RunStates = InGameController::State;
using Question = PowerPlayGUIController_PC::State;

PowerPlayGUIController_PC* DesktopQuestion() {
    engine::Object* object = engine::World::Current().Find("PowerPlayQuestion");
    return object != nullptr ? object->GetComponent<PowerPlayGUIController_PC>() : nullptr;
}

// The desktop build asks before the ball rolls whether to launch one of the hill's power plays:
// the run waits in WaitingToRoll until the answer, and only yes spends one.
class PowerPlayQuestionScenarioTest : public FlowFixture, public ::testing::WithParamInterface<bool> {
protected:
    PowerPlayQuestionScenarioTest() : FlowFixture("Desktop") {}

    // From the map into the Quest mode, with two power plays on hill 1, up to the question.
    void ReachQuestion() {
        ReachWorldMap();
        Hill().PowerPlaysRemaining = 2;
        PressPlayOnMap();
        UIEvents::SendEvent(UIEventType::StartGame, nullptr);
        ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
        ASSERT_TRUE(harness.RunUntil(QuestCardWaits, 600));
        UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Continue);
        ASSERT_TRUE(harness.RunUntil(
            [] { return DesktopQuestion() != nullptr && DesktopQuestion()->CurrentState() == Question::WaitingForLaunch; }, 60));
    }
};

TEST_P(PowerPlayQuestionScenarioTest, TheQuestionHoldsTheRunUntilYesLaunchesOrNoRollsWithout) {
    const bool yes = GetParam();
    ReachQuestion();
    harness.RunFrames(30);
    EXPECT_EQ(CurrentRunState(), RunStates::WaitingToRoll) << "the run waits for the answer";
    EXPECT_TRUE(engine::World::Current().Find("PowerPlayQuestion")->ActiveInHierarchy());

    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, yes ? GameButtonType::Yes : GameButtonType::No);
    ASSERT_TRUE(harness.RunUntil([] { return CurrentRunState() == RunStates::RollingTop; }, 30));
    EXPECT_EQ(DesktopQuestion()->CurrentState(), yes ? Question::Launched : Question::NotLaunched);
    EXPECT_EQ(Hill().PowerPlaysRemaining, yes ? 1 : 2);
    // The question's panel goes once its clip (and a launch) are over.
    ASSERT_TRUE(harness.RunUntil([] { return DesktopQuestion()->CurrentState() == Question::NotAvailable; }, 300));
}

INSTANTIATE_TEST_SUITE_P(Answers, PowerPlayQuestionScenarioTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Yes" : "No"); });

// The touch build has no question: its offer slides in once the ball rolls, so nothing hears the
// run's question and a hill with power plays rolls straight after the card.
class PowerPlayTouchScenarioTest : public FlowFixture {};

TEST_F(PowerPlayTouchScenarioTest, NothingInTheTouchRunHearsTheQuestion) {
    ReachWorldMap();
    Hill().PowerPlaysRemaining = 2;
    PressPlayOnMap();
    UIEvents::SendEvent(UIEventType::StartGame, nullptr);
    ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
    PassQuestCard();
    EXPECT_EQ(CurrentRunState(), RunStates::RollingTop);
    EXPECT_FALSE(InGameController::AskPowerPlayQuestionEvent.HasListeners());
}

} // namespace
} // namespace squelbo::test
