#include "src/run/RunFixture.h"

#include "screens/FlyingGUIController.h"
#include "ui/UIEvents.h"

namespace squelbo::test {
namespace {

class FlyingGUIControllerTest : public RunFixture {
protected:
    FlyingGUIControllerTest() {
        harness.Build("FlyingGUI", [](engine::Object& root) { root.AddComponent<FlyingGUIController>(); });
        // Subscribed after the screen, so it hears what a listener later than the screen hears.
        connections.push_back(InGameController::StateChanged.SubscribeScoped(
            [this](State state) { heardLater.emplace_back(InGameController::StateName(state)); }));
    }

    std::vector<std::string> heardLater;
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

TEST_F(FlyingGUIControllerTest, BackLeavesNothingWhileTheFlowDoesNotShowTheRun) {
    int returns = 0;
    const engine::ScopedConnection leave =
        UIEvents::ReturnToFrontend.SubscribeScoped([&returns](engine::Object*) { ++returns; });
    controller->SetState(State::RollingTop);
    UIEvents::SendEvent(UIEventType::ButtonPressed, nullptr, GameButtonType::Back);
    EXPECT_EQ(returns, 0) << "no flow here, so never in its InGame state";
}

} // namespace
} // namespace squelbo::test
