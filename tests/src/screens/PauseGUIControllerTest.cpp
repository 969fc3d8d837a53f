/*
 * Checks the pause menu of a run as the player meets it: opened through the panel stack, driven by
 * button events, and left by continuing or restarting. The fixture's OpenMenu brings the run to a
 * point where it may pause and opens the panel, and Press then sends the buttons. What the menu
 * did is read from its state, from the names of the elements on screen, from the recorded sounds
 * and from the save file on disk.
 */
#include "src/screens/PauseMenuFixture.h"

#include "audio/InGameAudio.h"
#include "audio/MusicController.h"
#include "foundation/BuildDetails.h"

#include <initializer_list>

namespace squelbo::test {
namespace {

using MenuState = PauseGUIController::State;

// In alphabetical order, because Shown walks a map sorted by name and the comparison is by
// position. The lists further down keep to the same order.
const std::vector<std::string> Menu{"ContinueGroup", "PausedText", "QuitGroup", "RestartGroup"};

using PauseGUIControllerTest = PauseMenuFixture;

// The stack switches the panel's root on before its children; the menu chooses again once the
// stack reports the panel on, so only the menu shows, and the menu's own sound plays once.
TEST_F(PauseGUIControllerTest, OpeningThroughThePanelStackShowsOnlyTheMenu) {
    OpenMenu();
    EXPECT_TRUE(controller->Paused);
    EXPECT_TRUE(controller->PausedGouges);
    EXPECT_EQ(menu->CurrentState(), MenuState::Paused);
    EXPECT_EQ(Shown(), Menu);
    EXPECT_EQ(menu->YesButton->EventType, UIEventType::ButtonPressed);
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(TransitionSounds(), std::vector<std::string>{"TransitionOn"});
    EXPECT_TRUE(Panels().CurrentPanelPreventsWorldInteraction());
    log.ExpectNoErrors();
}

// The buttons are pressed in order once the menu is open, and the other fields are what must hold
// after the last one. YesSends keeps its default except where the quit question gives the yes
// button another event.
struct Sequence {
    const char* Name;
    std::vector<GameButtonType> Buttons;
    MenuState State;
    std::vector<std::string> Shown;
    UIEventType YesSends = UIEventType::ButtonPressed;
};

class PauseMenuSequenceTest : public PauseMenuFixture, public ::testing::WithParamInterface<Sequence> {};

TEST_P(PauseMenuSequenceTest, LeavesTheMenuAsAsked) {
    const Sequence& sequence = GetParam();
    OpenMenu();
    for (const GameButtonType button : sequence.Buttons) {
        Press(button);
    }
    EXPECT_EQ(menu->CurrentState(), sequence.State);
    EXPECT_EQ(Shown(), sequence.Shown);
    EXPECT_EQ(menu->YesButton->EventType, sequence.YesSends);
    EXPECT_TRUE(controller->Paused) << "only continue unpauses";
    EXPECT_EQ(Panels().TopPanel(), pausePanel);
}

using B = GameButtonType;
const std::vector<std::string> Restarting{"NoGroup", "RestartQuestionText", "YesGroup"};
const std::vector<std::string> Quitting{"NoGroup", "QuitQuestionText", "YesGroup"};

// A blank menu still counts as paused: in the last row nothing is shown, yet the state stays the
// same.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PauseMenuSequenceTest,
    ::testing::Values(Sequence{"RestartAsks", {B::Restart}, MenuState::AskingToRestart, Restarting},
                      Sequence{"RestartThenNo", {B::Restart, B::No}, MenuState::Paused, Menu},
                      Sequence{"RestartThenBack", {B::Restart, B::Back}, MenuState::Paused, Menu},
                      Sequence{"QuitAsksAndYesLeaves", {B::Quit}, MenuState::AskingToQuit, Quitting,
                               UIEventType::ReturnToFrontend},
                      Sequence{"QuitThenNo", {B::Quit, B::No}, MenuState::Paused, Menu},
                      Sequence{"QuitThenBack", {B::Quit, B::Back}, MenuState::Paused, Menu},
                      Sequence{"PauseIsIgnored", {B::Restart, B::Pause}, MenuState::AskingToRestart, Restarting},
                      Sequence{"AnyOtherButtonBlanks", {B::GoToShop}, MenuState::Paused, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PauseGUIControllerTest, RestartThenYesRestartsTheRunCountsAFailureAndSaves) {
    QuestProbe& quest = AddQuest();
    OpenMenu();
    // Marked by hand, so that finding the mark cleared afterwards proves the restart made a save.
    Save().MarkAsNeedToSave(true);
    Press(GameButtonType::Restart);
    Press(GameButtonType::Yes);

    EXPECT_EQ(controller->CurrentState(), State::ResettingForRun);
    EXPECT_EQ(quest.Failures, std::vector<CurrentQuest::QuestFailReason>{CurrentQuest::QuestFailReason::Restart});
    EXPECT_EQ(menu->CurrentState(), MenuState::Inactive);
    EXPECT_FALSE(Save().NeedToSave());
    EXPECT_EQ(ReadSave(), Save().GetHash());
    EXPECT_EQ(TransitionSounds(), (std::vector<std::string>{"TransitionOn", "TransitionOff"}));
    // The run's state changes at once, but the panels need their transition, so the stack is
    // checked after it has come to rest.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Panels().TopPanel(), mainPanel);
    EXPECT_FALSE(pausePanel->ActiveSelf());
    log.ExpectNoErrors();
}

TEST_F(PauseGUIControllerTest, ContinueAndBackResumeTheRun) {
    for (const GameButtonType button : {GameButtonType::Continue, GameButtonType::Back}) {
        SCOPED_TRACE(static_cast<int>(button));
        OpenMenu();
        Press(button);
        EXPECT_FALSE(controller->Paused);
        EXPECT_EQ(menu->CurrentState(), MenuState::Inactive);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Panels().TopPanel(), mainPanel);
        EXPECT_FALSE(Panels().CurrentPanelPreventsWorldInteraction());
        // A menu that still listened could act on this button; the run's unchanged state shows
        // that it does not.
        Press(GameButtonType::Yes);
        EXPECT_EQ(controller->CurrentState(), State::RollingTop) << "a closed menu hears nothing";
    }
}

TEST_F(PauseGUIControllerTest, ADemoBuildNeverOffersRestartOrQuit) {
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->DemoMode = true; });
    OpenMenu();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ContinueGroup", "PausedText"}));
    // The first button blanks the menu and the second draws it again, so the demo choice must hold
    // on a redraw and not just at the opening.
    Press(GameButtonType::GoToShop);
    Press(GameButtonType::No);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ContinueGroup", "PausedText"}));
}

TEST_F(PauseGUIControllerTest, TogglesShowTheSavedOptionsAndSaveTheirChanges) {
    // Turned off before the menu opens, so the two toggles must differ, which toggles with a fixed
    // starting value would fail.
    Save().Progress.SetMusicOn(false);
    OpenMenu();
    EXPECT_FALSE(menu->MusicToggleButton->IsOn());
    EXPECT_TRUE(menu->SFXToggleButton->IsOn());

    menu->MusicToggleButton->OnClick();
    EXPECT_TRUE(Save().Progress._optionMusicOn.Set);
    EXPECT_TRUE(MusicController::Instance()->PlayingInGame());
    EXPECT_EQ(ReadSave(), Save().GetHash());
    menu->MusicToggleButton->OnClick();
    EXPECT_FALSE(Save().Progress._optionMusicOn.Set);
    EXPECT_FALSE(MusicController::Instance()->PlayingInGame());

    menu->SFXToggleButton->OnClick();
    EXPECT_FALSE(Save().Progress._optionSFXOn.Set);
    EXPECT_FALSE(InGameAudio::CanPlayAudio(InGameAudio::AudioType::SFX));
    EXPECT_EQ(ReadSave(), Save().GetHash()) << "each toggle saved at once";
}

TEST_F(PauseGUIControllerTest, AMissingGroupIsSaidOnceAndTheRestWorks) {
    menu->QuitGroup = {};
    // The object still exists under the panel but the menu no longer refers to it, so it is taken
    // off the list that Shown reports.
    elements.erase("QuitGroup");
    OpenMenu();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ContinueGroup", "PausedText", "RestartGroup"}));
    EXPECT_EQ(menu->CurrentState(), MenuState::Paused);
    Press(GameButtonType::Restart);
    EXPECT_EQ(Shown(), Restarting);
    // Leaves the menu and opens it a second time, since the missing group is met again there and
    // must not add another entry.
    Press(GameButtonType::Continue);
    OpenMenu();
    int errors = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        errors += entry.Message.find("_QuitGroup is not set") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace squelbo::test
