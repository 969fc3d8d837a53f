/*
 * Runs the pause menu as a small state machine over groups of objects that are switched on and
 * off. Enabling the component opens the menu; a button press that counts then blanks all the
 * groups, and the handler for that button shows what comes next. Continue and a confirmed restart
 * both end in Close, which sends the panel stack back to the main panel and leaves the menu
 * ignoring presses until it is enabled again. The two sound toggles stay outside the state machine
 * and write the save as they change.
 */
#include "screens/PauseGUIController.h"

#include "audio/InGameAudio.h"
#include "audio/MusicController.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/LegacyEngine.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "screens/InGameWidgetUI.h"
#include "ui/UIEvents.h"
#include "ui/WidgetPanelManager.h"

#include "engine/audio/AudioParam.h"
#include "engine/core/Log.h"

#include <array>
#include <string>
#include <utility>

namespace squelbo {
namespace {

constexpr std::string_view TransitionSound = "TransitionOn";

// The switch goes first, so the post that follows is made with the variant already chosen; the
// other way round it would use the one left by the previous call.
void PostTransitionSound(const engine::AudioParam& variant) {
    InGameAudio::PostAudioEvent(TransitionSound, engine::AudioAction::SetSwitch, variant, nullptr,
                                InGameAudio::AudioType::SFX);
    InGameAudio::PostAudioEvent(TransitionSound, InGameAudio::AudioType::SFX);
}

// An unset element is skipped, so callers can switch whole sets of groups without testing each
// reference.
void Show(const engine::Ref<engine::Object>& element, bool on) {
    if (element) {
        LegacyEngine::SetActiveRecursively(element, on);
    }
}

// Both questions share one Yes button, and this decides what its press raises: ShowMenu sets
// ButtonPressed, which comes back to Confirm, and AskToQuit sets ReturnToFrontend.
void SetYesEvent(const engine::Ref<UIButtonEvent>& yes, UIEventType type) {
    if (yes) {
        yes->EventType = type;
    }
}

void WriteSave() {
    if (SaveData* save = SaveData::Instance()) {
        save->Save();
    }
}

void ToggleMusic(bool on) {
    InGameAudio::MusicToggled(on);
    if (SaveData* save = SaveData::Instance()) {
        save->Progress.SetMusicOn(on);
        save->Save();
    }
    // The choice is already applied and saved here, so a missing music controller costs only the
    // immediate start or stop.
    MusicController* music = MusicController::Instance();
    if (music == nullptr) {
        return;
    }
    if (on) {
        music->StartInGame();
    } else {
        music->StopAll();
    }
}

void ToggleSFX(bool on) {
    InGameAudio::SFXToggled(on);
    if (SaveData* save = SaveData::Instance()) {
        save->Progress.SetSFXOn(on);
        save->Save();
    }
}

// The panel the stack reports for the menu: the directory's pause panel, else the menu's own object.
const engine::Object* PausePanelOf(const engine::Object& own) {
    const InGameWidgetUI* directory = InGameWidgetUI::Instance();
    return directory != nullptr && directory->PausePanel ? directory->PausePanel.Get() : &own;
}

} // namespace

void PauseGUIController::OnCreate() {
    // Subscribed from creation to destruction, not just while enabled, so presses also arrive when
    // the menu is closed; the Inactive state is what filters them out.
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
}

void PauseGUIController::OnDestroy() { _subscriptions.clear(); }

// The panel stack switches the menu's root on before its children, which brings every group
// back on after the opening has chosen; the stack's report that the panel is on comes after
// that, so the choice is made again then.
void PauseGUIController::OnEnable() {
    Open();
    _panelActivated = WidgetPanelManager::PanelActivated.SubscribeScoped([this](engine::Object* panel) {
        // Reports about other panels pass by. The state test keeps a late report from putting the
        // menu over a question already asked, or bringing it back after Close.
        if (panel == PausePanelOf(GetObject()) && _currentState == State::Paused) {
            HideQuestions();
            ShowMenu();
        }
    });
}

void PauseGUIController::OnDisable() { _panelActivated.Disconnect(); }

// Each opening starts from the plain menu, whatever question was up when it was last left.
void PauseGUIController::Open() {
    ReportMissingGroups();
    _currentState = State::Paused;
    HideQuestions();
    ShowMenu();
    const SaveData* save = SaveData::Instance();
    if (MusicToggleButton) {
        // Read again at each opening, so the toggle follows the save; with no save it shows on.
        MusicToggleButton->SetOn(save == nullptr || save->Progress._optionMusicOn.Set);
        MusicToggleButton->OnToggle = ToggleMusic;
    }
    if (SFXToggleButton) {
        SFXToggleButton->SetOn(save == nullptr || save->Progress._optionSFXOn.Set);
        SFXToggleButton->OnToggle = ToggleSFX;
    }
    static const engine::AudioParam on{"TransitionOn"};
    PostTransitionSound(on);
}

void PauseGUIController::HideQuestions() {
    Show(RestartQuestionText, false);
    Show(QuitQuestionText, false);
    Show(YesGroup, false);
    Show(NoGroup, false);
}

// A demo build never offers restart or quit; the groups are switched off, since the panel's
// activation would otherwise show them.
void PauseGUIController::ShowMenu() {
    Show(PausedText, true);
    Show(ContinueGroup, true);
    const bool offerLeaving = !BuildDetails::DemoBuild();
    Show(RestartGroup, offerLeaving);
    Show(QuitGroup, offerLeaving);
    // Undoes what AskToQuit set. Without it, pressing Quit, No, Restart and then Yes would leave
    // for the front end instead of restarting.
    SetYesEvent(YesButton, UIEventType::ButtonPressed);
}

void PauseGUIController::HideEverything() {
    Show(PausedText, false);
    HideQuestions();
    Show(ContinueGroup, false);
    // In a demo build ShowMenu has already switched these two off.
    if (!BuildDetails::DemoBuild()) {
        Show(RestartGroup, false);
        Show(QuitGroup, false);
    }
}

void PauseGUIController::OnButtonPressed(GameButtonType button) {
    // Tested before anything is hidden: a Pause press would otherwise blank the menu and fall
    // through to the default case.
    if (button == GameButtonType::Pause || _currentState == State::Inactive) {
        return;
    }
    // Only the groups change here. The state still tells what was on screen, which Back and
    // Confirm need in order to choose.
    HideEverything();
    switch (button) {
    case GameButtonType::Quit: AskToQuit(); break;
    case GameButtonType::Restart: AskToRestart(); break;
    case GameButtonType::Yes: Confirm(); break;
    case GameButtonType::No: BackToMenu(); break;
    case GameButtonType::Back:
        // Back undoes one step: from the menu it resumes the run, from a question it returns to
        // the menu.
        if (_currentState == State::Paused) {
            Continue();
        } else {
            BackToMenu();
        }
        break;
    case GameButtonType::Continue: Continue(); break;
    default: break; // the menu stays blank
    }
}

void PauseGUIController::AskToQuit() {
    _currentState = State::AskingToQuit;
    Show(QuitQuestionText, true);
    Show(YesGroup, true);
    Show(NoGroup, true);
    // Yes then leaves for the world map directly.
    SetYesEvent(YesButton, UIEventType::ReturnToFrontend);
}

// Leaves the Yes button as ShowMenu set it, so the answer arrives as an ordinary press and reaches
// Confirm.
void PauseGUIController::AskToRestart() {
    _currentState = State::AskingToRestart;
    Show(RestartQuestionText, true);
    Show(YesGroup, true);
    Show(NoGroup, true);
}

void PauseGUIController::BackToMenu() {
    _currentState = State::Paused;
    ShowMenu();
}

void PauseGUIController::Confirm() {
    if (_currentState == State::AskingToRestart) {
        if (InGameController* run = InGameController::Instance()) {
            run->ResetForRun(false);
            run->OnFailedRun(CurrentQuest::QuestFailReason::Restart);
        }
        // Reached without a run as well, so the menu closes even when there is nothing to restart.
        Close();
    }
    // Written for a Yes in any active state, and last, so a restart's reset and failure report
    // come before it.
    WriteSave();
}

void PauseGUIController::Continue() {
    if (InGameController* run = InGameController::Instance()) {
        run->Unpause();
    }
    Close();
}

void PauseGUIController::Close() {
    static const engine::AudioParam off{"TransitionOff"};
    PostTransitionSound(off);
    const InGameWidgetUI* directory = InGameWidgetUI::Instance();
    WidgetPanelManager* panels = WidgetPanelManager::Instance();
    if (directory != nullptr && panels != nullptr) {
        panels->ResetToPanel(directory->MainPanel.Get());
    }
    // Set even when the directory or the panel stack is missing, so presses are ignored from here
    // on either way.
    _currentState = State::Inactive;
}

void PauseGUIController::ReportMissingGroups() {
    if (_reportedMissing) {
        return;
    }
    // Set before the check, so the messages come once per component and not at each opening.
    _reportedMissing = true;
    const std::string where =
        "PauseGUIController on '" + GetObject().Name() + "' in scene '" + GetObject().SceneName() + "': ";
    // The size must match the entries: a spare one would have a null name and count as unset. The
    // two toggles are not listed, so leaving one out is not reported.
    const std::array<std::pair<const char*, bool>, 9> fields{{{"_ContinueGroup", ContinueGroup != nullptr},
                                                              {"_RestartGroup", RestartGroup != nullptr},
                                                              {"_QuitGroup", QuitGroup != nullptr},
                                                              {"_YesGroup", YesGroup != nullptr},
                                                              {"_NoGroup", NoGroup != nullptr},
                                                              {"_YesButton", YesButton != nullptr},
                                                              {"_PausedText", PausedText != nullptr},
                                                              {"_RestartQuestionText", RestartQuestionText != nullptr},
                                                              {"_QuitQuestionText", QuitQuestionText != nullptr}}};
    for (const auto& [field, set] : fields) {
        if (!set) {
            engine::LogError(where + field + " is not set; the pause menu goes on without it");
        }
    }
}

} // namespace squelbo
