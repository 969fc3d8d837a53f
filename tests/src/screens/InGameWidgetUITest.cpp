/*
 * Drives a run through the fixture's controller and checks which panel tops the in-game stack, how
 * deep the stack is, and how Back, an application pause or a second InGameWidgetUI affects it. The
 * panel tests share one rhythm: start rolling, settle, change the state or press a button, settle
 * again, then compare. Each Settle() is asserted, so a stack that doesn't come to rest ends the
 * test before its panels are compared.
 */
#include "src/screens/PauseMenuFixture.h"

namespace squelbo::test {
namespace {

using InGameWidgetUITest = PauseMenuFixture;
using State = InGameController::State;

TEST_F(InGameWidgetUITest, TheRunsStatesPutTheirPanelsOnTheStack) {
    StartRolling();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), mainPanel);
    EXPECT_EQ(Panels().StackDepth(), 1u);
    controller->SetState(State::Quib);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), quibPanel);
    // The depth stays at 1 because the new state's panel replaces the main one instead of lying
    // over it.
    EXPECT_EQ(Panels().StackDepth(), 1u);
    EXPECT_FALSE(Panels().CurrentPanelPreventsWorldInteraction());
}

// Back leaves only the shop and the mode choice; the results' own Back handling does the rest.
TEST_F(InGameWidgetUITest, BackReturnsFromTheShopAndTheModeChoiceOnly) {
    StartRolling();
    ASSERT_TRUE(Settle());
    Press(GameButtonType::Back);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), mainPanel);
    // Back on the main panel must not act as a pause button either.
    EXPECT_FALSE(controller->Paused);

    controller->SetState(State::Quib);
    ASSERT_TRUE(Settle());
    Press(GameButtonType::Back);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), mainPanel);

    ASSERT_NE(Panels().ModeChoicePanel, nullptr);
    // Pushed by hand, with no state change, so Back has to remove this panel itself and leave the
    // main one as the sole entry.
    Panels().PushPanelOnStack(Panels().ModeChoicePanel.Get());
    ASSERT_TRUE(Settle());
    Press(GameButtonType::Back);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), mainPanel);
    EXPECT_EQ(Panels().StackDepth(), 1u);
}

// One row of the table: RunState and Progress set up the run, Opens is the expected outcome, and
// Name becomes the test's suffix.
struct AppPauseCase {
    const char* Name;
    State RunState;
    float Progress;
    bool AlreadyPaused;
    bool Opens;
};

class InGameWidgetUIAppPauseTest : public PauseMenuFixture, public ::testing::WithParamInterface<AppPauseCase> {};

// The application going to the background opens the menu only while the run may be paused.
TEST_P(InGameWidgetUIAppPauseTest, OpensThePauseMenuOnlyWhileTheRunCanPause) {
    const AppPauseCase& test = GetParam();
    StartRolling();
    ASSERT_TRUE(Settle());
    controller->SetState(test.RunState);
    PlaceBall(test.Progress);
    if (test.AlreadyPaused) {
        // Pauses without showing the menu, so menusShown is still 0 when the application pause
        // arrives.
        controller->Pause(false);
    }
    harness.GetEngine().NotifyAppPause(true);
    harness.RunFrames(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(menusShown, test.Opens ? 1 : 0);
    EXPECT_EQ(Panels().TopPanel(), test.Opens ? pausePanel : mainPanel);

    harness.GetEngine().NotifyAppPause(false);
    harness.RunFrames(1);
    // The count is cumulative: a row that opened the menu must stay at 1, and a second showing
    // would make it 2.
    EXPECT_EQ(menusShown, test.Opens ? 1 : 0) << "coming back does nothing";
}

// The first two rows differ only in progress, 2.0 against 0.5, which pins the distance condition;
// Approach at 30.0 shows that distance alone isn't enough. Names must be unique and free of
// spaces, as GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(States, InGameWidgetUIAppPauseTest,
                         ::testing::Values(AppPauseCase{"Rolling", State::RollingTop, 2.0f, false, true},
                                           AppPauseCase{"InTheFirstMetre", State::RollingTop, 0.5f, false, false},
                                           AppPauseCase{"AlreadyPaused", State::RollingTop, 2.0f, true, false},
                                           AppPauseCase{"QuestIntro", State::WaitingToRoll, 2.0f, false, false},
                                           AppPauseCase{"Approach", State::RollingApproach, 30.0f, false, false},
                                           AppPauseCase{"Flying", State::Flying, 2.0f, false, false},
                                           AppPauseCase{"Results", State::ShowingResults, 2.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InGameWidgetUITest, ASecondDirectoryTakesOverAndTheHookGoesWithIt) {
    InGameWidgetUI* second = nullptr;
    engine::Object* otherPause = nullptr;
    const engine::Ref<engine::Object> secondRoot = harness.Build("MoreRunWidgets", [&](engine::Object& root) {
        otherPause = harness.GetWorld().CreateInert("OtherPause", &root);
        second = root.AddComponent<InGameWidgetUI>().Get();
        // A pause panel of its own lets the checks below tell which directory the hook consults.
        second->PausePanel = otherPause;
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "More than one instance of InGameWidgetUI"));
    EXPECT_EQ(InGameWidgetUI::Instance(), second);
    EXPECT_TRUE(WidgetPanelManager::InGamePanelPreventsWorldInteraction(otherPause));
    EXPECT_FALSE(WidgetPanelManager::InGamePanelPreventsWorldInteraction(pausePanel));

    harness.GetWorld().Destroy(secondRoot.Get());
    harness.RunFrames(1);
    // Destroying the newer directory leaves no instance at all; the fixture's earlier one doesn't
    // take its place again.
    EXPECT_EQ(InGameWidgetUI::Instance(), nullptr);
    EXPECT_FALSE(WidgetPanelManager::InGamePanelPreventsWorldInteraction.IsSet());
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
