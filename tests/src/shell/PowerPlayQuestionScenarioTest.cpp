#include "src/shell/FlowFixture.h"
#include "support/WidgetTaps.h"

#include "gouge/GougeManager.h"
#include "run/InGameController.h"
#include "screens/PowerPlayGUIController.h"
#include "screens/PowerPlayGUIController_PC.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"
#include "ui/UIEventType.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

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
class PowerPlayTouchScenarioTest : public FlowFixture {
protected:
    // From the map into a run on hill 1 with power plays in store, past its quest card.
    void RollWithPowerPlays() {
        ReachWorldMap();
        Hill().PowerPlaysRemaining = 2;
        PressPlayOnMap();
        UIEvents::SendEvent(UIEventType::StartGame, nullptr);
        ASSERT_TRUE(RunUntilState(MetaState::InGame, 300));
        PassQuestCard();
    }

    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
};

TEST_F(PowerPlayTouchScenarioTest, NothingInTheTouchRunHearsTheQuestion) {
    ASSERT_NO_FATAL_FAILURE(RollWithPowerPlays());
    EXPECT_EQ(CurrentRunState(), RunStates::RollingTop);
    EXPECT_FALSE(InGameController::AskPowerPlayQuestionEvent.HasListeners());
}

// A tap on a widget of the run is the widget's: the offer launches wherever it is tapped, its
// words as well as its icon, and no tap on the offer or on a counter gets through to dig a groove
// in the hill behind it; a tap on the open hill does.
TEST_F(PowerPlayTouchScenarioTest, ATapOnTheOffersWordsLaunchesAndNoTapOnAWidgetDigsTheHill) {
    ASSERT_NO_FATAL_FAILURE(RollWithPowerPlays());
    const auto gouges = [] { return GougeManager::Instance()->NumGouges(); };
    // Taps the middle of a widget once it shows, then lets the tap play out.
    const auto tap = [this](engine::Object* widget) {
        ASSERT_TRUE(harness.RunUntil([widget] { return WidgetShown(widget); }, 60));
        ASSERT_TRUE(TapWidget(*input, widget));
        harness.RunFrames(3);
    };
    // Well clear of the icon, on the right of the board.
    engine::Object* words = FindIn("PowerPlayOffer", "Label");
    ASSERT_TRUE(harness.RunUntil([words] { return WidgetShown(words); }, 30)) << "the offer slides in";
    harness.RunFrames(15);
    tap(words);
    const auto* offer = engine::World::Current().Find("PowerPlayOffer")->GetComponent<PowerPlayGUIController>();
    EXPECT_EQ(offer->CurrentState(), PowerPlayGUIController::State::Launched) << "the words launch";
    EXPECT_EQ(Hill().PowerPlaysRemaining, 1);
    EXPECT_EQ(gouges(), 0) << "the offer";
    for (const auto& [what, widget] : {std::pair{"the speed gauge", FindIn("BottomLeft", "Speedo")},
                                       std::pair{"the clay counter", FindIn("ClayCollectedPanel", "Panel")},
                                       std::pair{"the quest counter", FindIn("QuestCounter", "Panel")}}) {
        SCOPED_TRACE(what);
        tap(widget);
        EXPECT_EQ(gouges(), 0);
    }
    ASSERT_EQ(CurrentRunState(), RunStates::RollingTop);
    input->Tap(640, 450);
    harness.RunFrames(3);
    EXPECT_EQ(gouges(), 1) << "the hill above the ball";
}

} // namespace
} // namespace squelbo::test
