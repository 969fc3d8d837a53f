/*
 * Runs the world map as a state machine fed by events and by a per-frame poll. The quib machine,
 * story, camera, widget buttons and panel stack report through subscriptions made on awakening;
 * their handlers change the state, switch the stations' controls and send panel events back. The
 * selected index ties everything together: it picks the station that receives button checks and
 * refreshes, and its value plus one names the map's animation clips. Initialising comes first,
 * then the reset for a run, then the run's start, which allows the hill-upgrade animations.
 */
#include "frontend/FrontendWorldController.h"

#include "audio/InGameAudio.h"
#include "audio/MusicController.h"
#include "camera/FrontendCameraDirector.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/LegacyEngine.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FreeClayComponent.h"
#include "frontend/FrontendWidgetUI.h"
#include "hill/CurrentHill.h"
#include "input/SquelboInput.h"
#include "services/RewardedAds.h"
#include "story/StoryController.h"
#include "ui/UIEvents.h"
#include "ui/UIToggleButton.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <optional>

namespace squelbo {
namespace {

SaveData* Save() { return SaveData::Instance(); }

// Without save data this answers false, so the map then behaves as it does before the first
// finished level.
bool FinishedOneLevel() {
    const SaveData* save = Save();
    return save != nullptr && save->Progress.FinishedOneLevel.Set;
}

void Deactivate(const engine::Ref<engine::Object>& object) {
    if (engine::Object* target = object.Get()) {
        target->SetActive(false);
    }
}

// The front end's panel directory, or none while its widgets are not there.
FrontendWidgetUI* Widgets() { return FrontendWidgetUI::Instance(); }

// One of the front end's panels, or none while its widgets are not there.
engine::Object* WidgetPanel(engine::Ref<engine::Object> FrontendWidgetUI::*panel) {
    // The pointer to member lets callers name a panel without checking the directory first. Null
    // means either that the directory is absent or that the panel is unassigned.
    const FrontendWidgetUI* widgets = Widgets();
    return widgets != nullptr ? (widgets->*panel).Get() : nullptr;
}

engine::Object* TopPanel() {
    const WidgetPanelManager* panels = WidgetPanelManager::Instance();
    return panels != nullptr ? panels->TopPanel() : nullptr;
}

} // namespace

// The instance is registered and the handlers are in place before SetState raises its event, so a
// listener reacting to Loading can already reach this controller through Instance.
void FrontendWorldController::OnAwake() {
    _instance.Register(*this);
    Subscribe();
    SetToggleHandlers(true);
    _preventsWorldInteraction = WidgetPanelManager::WorldMapStatePreventsWorldInteraction.Set(
        [this] { return CurrentStatePreventsWorldInteraction(); });
    _mapAnimation = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
    SetState(State::Loading);
}

// The handlers capture this, so their connections are kept in _subscriptions and dropped in
// OnDestroy. The ordinary story and the completion story share one pair of handlers; only the skip
// button tells them apart.
void FrontendWorldController::Subscribe() {
    _subscriptions.push_back(QuibController::StateChangeEvent.SubscribeScoped(
        [this](QuibController::State state) { OnQuibStateChange(state); }));
    _subscriptions.push_back(FrontendCameraDirector::CameraReadyEvent.SubscribeScoped(
        [this](const FrontendCameraVO& preset) { OnCameraReady(preset); }));
    _subscriptions.push_back(StoryController::StoryStartedEvent.SubscribeScoped([this] { OnStoryStarted(); }));
    _subscriptions.push_back(StoryController::StoryCompleteStartedEvent.SubscribeScoped([this] { OnStoryStarted(); }));
    _subscriptions.push_back(StoryController::StoryFinishedEvent.SubscribeScoped([this] { OnStoryFinished(); }));
    _subscriptions.push_back(StoryController::StoryCompleteFinishedEvent.SubscribeScoped([this] { OnStoryFinished(); }));
    _subscriptions.push_back(UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
    _subscriptions.push_back(WidgetPanelManager::PanelActivated.SubscribeScoped([this](engine::Object* panel) { OnPanelActivated(panel); }));
    _subscriptions.push_back(WidgetPanelManager::PanelClosed.SubscribeScoped([this](engine::Object* panel) { OnPanelClose(panel); }));
}

// Clearing matters as much as setting: the handlers capture this, and a toggle button that
// outlives the map would otherwise call into a destroyed controller.
void FrontendWorldController::SetToggleHandlers(bool set) {
    const auto handle = [set](const engine::Ref<UIToggleButton>& toggle, UIToggleButton::ToggleDelegate handler) {
        if (UIToggleButton* button = toggle.Get()) {
            button->OnToggle = set ? std::move(handler) : nullptr;
        }
    };
    handle(ButtonMusic, [this](bool on) { ToggleMusicButton(on); });
    handle(ButtonSFX, [this](bool on) { ToggleSFXButton(on); });
    handle(ButtonTutorial, [this](bool on) { ToggleTutorialButton(on); });
}

// Everything that could call back into this object is detached first, and the instance slot is
// given up last, so Instance still finds the controller while the sound and the machine are shut
// down.
void FrontendWorldController::OnDestroy() {
    _subscriptions.clear();
    SetToggleHandlers(false);
    _preventsWorldInteraction.Release();
    // SetCreditsScrollSpeed logs an error for a missing animation; the check keeps that message
    // out of teardown. The speed goes back to 1 in case the credits were being held at the faster
    // rate.
    if (CreditsScrollAnimation.Get() != nullptr) {
        SetCreditsScrollSpeed(1);
    }
    InGameAudio::PostAudioEvent(AmbientSound, engine::AudioAction::Stop, {}, nullptr, InGameAudio::AudioType::SFX);
    if (QuibController* machine = QuibController::Instance()) machine->HideFromFrontend();
    _instance.Clear(*this);
}

// Faults in the content are logged but do not stop initialisation, which returns true in every
// case. The other methods therefore have to cope with an empty Hills list and a missing map
// animation themselves.
bool FrontendWorldController::DoInitialise() {
    _selectedHillIndex = 0;
    if (Hills.empty()) {
        engine::LogError("FrontendWorldController on " + GetObject().Name() +
                         ": _Hills holds no stations; the world map has no hill to choose or play");
    } else if (_mapAnimation.Get() == nullptr) {
        engine::LogError("FrontendWorldController on " + GetObject().Name() + ": no Animation for the map's clips");
    }
    ReportDuplicateStations();
    for (FrontendWorldHillSelector& hill : Hills) {
        hill.Initialise(*this);
    }
    // The toggles are brought in line with the saved options; without save data they keep the look
    // they were authored with.
    if (const SaveData* save = Save()) {
        const ProgressFlags& progress = save->Progress;
        if (UIToggleButton* music = ButtonMusic.Get()) {
            music->SetOn(progress._optionMusicOn.Set);
        }
        if (UIToggleButton* sfx = ButtonSFX.Get()) {
            sfx->SetOn(progress._optionSFXOn.Set);
        }
        if (UIToggleButton* tutorials = ButtonTutorial.Get()) {
            tutorials->SetOn(progress._optionTutorialsOn.Set);
        }
    }
    // Until OnRunStarted sets this flag, refreshes triggered by the machine or the camera pass
    // true to the station instead of false.
    _readyToShowHillUpgradingAnimations = false;
    if (QuibController* machine = QuibController::Instance()) machine->ShowForFrontend();
    return true;
}

// Two stations of one hill make the second unreachable by selection; two of one prefix make
// them share the same creature figures. Both are content faults worth naming.
void FrontendWorldController::ReportDuplicateStations() const {
    // Each pair is compared once, and the numbers in the messages count from 1. Three stations
    // with the same ID give three errors: 1 and 2, 1 and 3, 2 and 3. Starting at 1 also means that
    // an empty list or a single station does no work.
    for (std::size_t later = 1; later < Hills.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const std::string stations = "stations " + std::to_string(earlier + 1) + " and " + std::to_string(later + 1);
            if (Hills[earlier].HillID == Hills[later].HillID) {
                engine::LogError("FrontendWorldController on " + GetObject().Name() + ": _Hills " + stations +
                                 " both have _HillID " + std::to_string(Hills[later].HillID));
            }
            if (Hills[earlier].HillHierarchyPrefix == Hills[later].HillHierarchyPrefix) {
                engine::LogError("FrontendWorldController on " + GetObject().Name() + ": _Hills " + stations +
                                 " both have _hillHierarchyPrefix " + std::to_string(Hills[later].HillHierarchyPrefix));
            }
        }
    }
}

// Puts the map back on the current hill for a new entry. Before the first finished level both
// steps below are needed: PlayOnly never touches the arrows, so they must be hidden by the All
// call before the play buttons are brought back.
void FrontendWorldController::ResetForRun() {
    _reportedMissingCreditsScroll = false;
    SetState(State::HillSelection);
    ResetToCurrentHill();
    if (FinishedOneLevel()) {
        SetActiveHillControls(true, HillButtons::All);
        return;
    }
    SetActiveHillControls(false, HillButtons::All);
    SetActiveHillControls(true, HillButtons::PlayOnly);
}

// The flag is set before the selected station is refreshed, so a machine or camera event arriving
// from here on refreshes with false, as this call does.
void FrontendWorldController::OnRunStarted() {
    if (QuibController* machine = QuibController::Instance()) machine->PlayMainAnim(false);
    InGameAudio::PostAudioEvent(AmbientSound, InGameAudio::AudioType::SFX);
    _readyToShowHillUpgradingAnimations = true;
    if (FrontendWorldHillSelector* hill = SelectedHill()) {
        hill->Refresh(false);
    }
    // A demo has one hill and one mode: it goes straight to the run.
    if (BuildDetails::DemoBuild()) {
        Play();
    }
}

// The event is raised even when the state does not change. ShowMenu, HideMenu and
// FinishMenuTransition write _currentState directly, so listeners hear nothing of the menu states.
void FrontendWorldController::SetState(State state) {
    _currentState = state;
    StateChangeEvent.Raise(state);
}

bool FrontendWorldController::CurrentStatePreventsWorldInteraction() const {
    return _currentState == State::TransitionHillsToMenu || _currentState == State::Menu ||
           _currentState == State::TransitionMenuToHills;
}

// The pointer leads into the Hills vector, so it must not be kept across a change to that list. An
// empty list gives null, since index 0 is then already out of range.
FrontendWorldHillSelector* FrontendWorldController::SelectedHill() {
    if (_selectedHillIndex < 0 || _selectedHillIndex >= static_cast<int>(Hills.size())) {
        return nullptr;
    }
    return &Hills[static_cast<std::size_t>(_selectedHillIndex)];
}

// Points the map at the station whose HillID matches the current hill, or at the first station
// when none does. The static clip is named by position, not by ID: a match at index 2 plays
// Hill3Static.
void FrontendWorldController::ResetToCurrentHill() {
    if (Hills.empty()) {
        return;
    }
    const CurrentHill* current = CurrentHill::Instance();
    const int id = current != nullptr ? current->ID() : CurrentHill::FirstID;
    const auto station = std::find_if(Hills.begin(), Hills.end(),
                                      [id](const FrontendWorldHillSelector& hill) { return hill.HillID == id; });
    _selectedHillIndex = station != Hills.end() ? static_cast<int>(station - Hills.begin()) : 0;
    if (station == Hills.end()) {
        engine::LogError(engine::Format("FrontendWorldController: no station in _Hills shows hill {0}; the first station is shown", id));
    }
    // SelectedHill cannot be null here: the list is not empty and the index was set within it just
    // above.
    SelectedHill()->Refresh(true);
    PlayClip(engine::Format("Hill{0}Static", _selectedHillIndex + 1));
}

// PlayOnly leaves the arrows as they are. Showing is not the mirror of hiding for the play button:
// hiding switches its object off, while showing lets each station work out the button's state
// through SetPlayButtonState.
void FrontendWorldController::SetActiveHillControls(bool active, HillButtons which) {
    for (FrontendWorldHillSelector& hill : Hills) {
        if (which == HillButtons::All) {
            LegacyEngine::SetActiveRecursively(hill.LeftArrow.ButtonObject, active);
            LegacyEngine::SetActiveRecursively(hill.RightArrow.ButtonObject, active);
        }
        if (active) {
            hill.SetPlayButtonState();
        } else {
            LegacyEngine::SetActiveRecursively(hill.PlayButton.ButtonObject, false);
        }
    }
}

// The empty check must come before the remainder, which would otherwise divide by zero. With four
// stations and index 3 selected, (3 + 1) % 4 gives 0, the first station; with a single station,
// the next one is the station itself.
bool FrontendWorldController::CanUnlockNextHill() const {
    const SaveData* save = Save();
    if (Hills.empty() || save == nullptr) {
        return false;
    }
    const std::size_t next = (static_cast<std::size_t>(_selectedHillIndex) + 1) % Hills.size();
    const HillData* data = save->Hills.GetHillByID(Hills[next].HillID);
    return data != nullptr && data->State == LockState::Locked && data->CanAffordUpgrade();
}

// The two transition states are polled here until their clip ends. World buttons are checked in
// HillSelection alone, while the credits speed is updated whatever the state.
void FrontendWorldController::OnFrame() {
    UpdateCreditsScrollSpeed();
    switch (_currentState) {
    case State::HillSelection: CheckButtonPresses(); break;
    case State::TransitionHillsToMenu:
        FinishMenuTransition(WidgetPanel(&FrontendWidgetUI::MenuPanel), State::Menu);
        break;
    case State::TransitionMenuToHills:
        FinishMenuTransition(WidgetPanel(&FrontendWidgetUI::StartPanel), State::HillSelection);
        break;
    default: break;
    }
}

// The menu's way in and out writes the state without telling the camera, which keeps its preset.
void FrontendWorldController::FinishMenuTransition(engine::Object* panel, State next) {
    // A clip that never started does not count as playing, so a map without an animation completes
    // the transition on the next frame instead of staying stuck in it.
    if (IsTransitionAnimationPlaying()) {
        return;
    }
    SendPanelEvent(UIEventType::ResetToPanel, panel);
    _currentState = next;
}

// The speed is written every frame, so letting go of the button or leaving the credits restores 1
// without a separate release event. A multiplier of 3 scrolls three times as fast; 0.5 is raised
// to 1, so holding never slows the credits.
void FrontendWorldController::UpdateCreditsScrollSpeed() {
    float speed = 1;
    const FrontendWidgetUI* widgets = Widgets();
    const engine::Object* top = TopPanel();
    if (widgets != nullptr && top != nullptr && top == widgets->CreditsPanel.Get() && SquelboInput::CursorButton(0)) {
        // Written so that a multiplier that is not a number also gives 1.
        speed = CreditsScrollHoldSpeedMultiplier > 1 ? CreditsScrollHoldSpeedMultiplier : 1;
    }
    SetCreditsScrollSpeed(speed);
}

void FrontendWorldController::SetCreditsScrollSpeed(float speed) {
    engine::Animation* animation = CreditsScrollAnimation.Get();
    if (animation == nullptr) {
        if (!_reportedMissingCreditsScroll) {
            _reportedMissingCreditsScroll = true;
            engine::LogError("FrontendWorldController: _CreditsScrollAnimation is not assigned.");
        }
        return;
    }
    if (animation->DefaultClip == nullptr) {
        return;
    }
    // The speed belongs to the state of the default clip, so other clips on the same animation
    // keep theirs.
    if (engine::AnimationState* state = animation->State(animation->DefaultClip->ClipName())) {
        state->SetSpeed(speed);
    }
}

// Each frame of hill selection: the name of the button under the cursor drives the selected
// station's buttons. Names are compared as they are, so a frame builds no string.
void FrontendWorldController::CheckButtonPresses() {
    FrontendWorldHillSelector* hill = SelectedHill();
    if (hill == nullptr) {
        return;
    }
    // A covering panel ends the check before UpdateButtons, so the station gets no call at all
    // that frame, not even one with the name none.
    if (const WidgetPanelManager* panels = WidgetPanelManager::Instance();
        panels != nullptr && panels->CurrentPanelPreventsWorldInteraction()) {
        return;
    }
    // When there is no camera, or the ray meets nothing on the Frontend layers within
    // MaxButtonDistance, the station still gets its update, with this name in place of a button's.
    std::string_view picked = "none";
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 cursor = SquelboInput::CursorScreenPosition();
        const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
            camera->ScreenPointToRay(cursor.x, cursor.y), MaxButtonDistance, PhysicsLayerMasks::Frontend);
        if (hit.has_value() && hit->Object != nullptr) {
            picked = hit->Object->Name();
        }
    }
    hill->UpdateButtons(picked);
}

void FrontendWorldController::Play() { StartGamePressed.Raise(); }

// Steps back one station and wraps round: with four stations, index 0 leads to 3. The early return
// keeps an empty list from producing index -1.
void FrontendWorldController::SelectHillLeft() {
    if (Hills.empty()) {
        return;
    }
    const int newIndex = _selectedHillIndex > 0 ? _selectedHillIndex - 1 : static_cast<int>(Hills.size()) - 1;
    InGameAudio::PostAudioEvent(HillSelectSound, InGameAudio::AudioType::SFX);
    SelectHill(newIndex);
}

// Steps forward and wraps the other way: with four stations, index 3 leads to 0. With one station
// both directions choose index 0 again.
void FrontendWorldController::SelectHillRight() {
    if (Hills.empty()) {
        return;
    }
    const int newIndex = _selectedHillIndex + 1 < static_cast<int>(Hills.size()) ? _selectedHillIndex + 1 : 0;
    InGameAudio::PostAudioEvent(HillSelectSound, InGameAudio::AudioType::SFX);
    SelectHill(newIndex);
}

// The order carries meaning for listeners. HillAboutToBeDeselected is raised while the old index
// is still in place; NewHillSelectedEvent follows once the index, the CurrentHill ID and the
// station's refresh are done. The clip name needs both indices, so it is built before the old one
// is overwritten: going from 0 to 1 plays 1to2. The caller must pass an index within Hills,
// because the station is dereferenced unchecked.
void FrontendWorldController::SelectHill(int newIndex) {
    HillAboutToBeDeselected.Raise();
    _currentTransitionAnim = engine::Format("{0}to{1}", _selectedHillIndex + 1, newIndex + 1);
    PlayClip(_currentTransitionAnim);
    _selectedHillIndex = newIndex;
    FrontendWorldHillSelector& hill = *SelectedHill();
    if (CurrentHill* current = CurrentHill::Instance()) {
        current->SetID(hill.HillID);
    }
    hill.Refresh(false);
    NewHillSelectedEvent.Raise();
}

// The result is false when the map has no animation; the callers here ignore it and carry on, so a
// missing clip does not block a change of station or menu.
bool FrontendWorldController::PlayClip(const std::string& name) {
    engine::Animation* animation = _mapAnimation.Get();
    return animation != nullptr && animation->Play(name);
}

// Only the clip last named as a transition counts. ResetToCurrentHill does not record its static
// clip, so that one playing is not taken for a transition.
bool FrontendWorldController::IsTransitionAnimationPlaying() const {
    engine::Animation* animation = _mapAnimation.Get();
    return animation != nullptr && !_currentTransitionAnim.empty() && animation->IsPlaying(_currentTransitionAnim);
}

// Starts the way into the menu. The start panel is popped at once, but the menu panel appears only
// when OnFrame sees the clip end, through FinishMenuTransition. Index 2 plays Hill3MenuIn.
void FrontendWorldController::ShowMenu() {
    _currentState = State::TransitionHillsToMenu;
    _currentTransitionAnim = engine::Format("Hill{0}MenuIn", _selectedHillIndex + 1);
    PlayClip(_currentTransitionAnim);
    SendPanelEvent(UIEventType::PopPanel, WidgetPanel(&FrontendWidgetUI::StartPanel));
}

// The way back mirrors ShowMenu: the menu panel goes now, and the start panel returns when the
// MenuOut clip has ended. The selected station's boss is displayed straight away, while the clip
// is still running.
void FrontendWorldController::HideMenu() {
    _currentState = State::TransitionMenuToHills;
    _currentTransitionAnim = engine::Format("Hill{0}MenuOut", _selectedHillIndex + 1);
    PlayClip(_currentTransitionAnim);
    SendPanelEvent(UIEventType::PopPanel, WidgetPanel(&FrontendWidgetUI::MenuPanel));
    if (FrontendWorldHillSelector* hill = SelectedHill()) {
        hill->DisplayBoss(true);
    }
}

// Without the front end's widgets there is no panel to name.
void FrontendWorldController::SendPanelEvent(UIEventType type, engine::Object* panel) {
    if (Widgets() == nullptr) {
        return;
    }
    UIEvents::SendEvent(type, panel);
}

void FrontendWorldController::OnButtonPressed(GameButtonType button) {
    switch (button) {
    case GameButtonType::GoToMenu: ShowMenu(); break;
    case GameButtonType::GoToHills: HideMenu(); break;
    case GameButtonType::PlayStory:
        if (StoryController* story = StoryController::Instance()) story->ShowStory();
        break;
    case GameButtonType::GoToShop:
        if (QuibController* machine = QuibController::Instance()) machine->ZoomIn();
        break;
    case GameButtonType::Back: OnBack(); break;
    case GameButtonType::ResetTutorials:
        // The reset is given the progress flags as well as the tutorials, and the data is marked
        // as needing a save before Save is called.
        if (SaveData* save = Save()) {
            save->Tutorials.Reset(save->Progress);
            save->MarkAsNeedToSave(true);
            save->Save();
        }
        break;
    case GameButtonType::TermsOfService: SwitchToBowserAndOpenURL(TermsOfUsePath); break;
    case GameButtonType::PrivacyPolicy: SwitchToBowserAndOpenURL(PrivacyPolicyPath); break;
    case GameButtonType::DoRewardedAd:
        if (RewardedAds* ads = RewardedAds::Instance()) ads->ShowAd();
        break;
    case GameButtonType::LaunchMerchURL:
        // The page opens only when the build both enables the button and supplies an address;
        // otherwise the press does nothing.
        if (const BuildDetails* build = BuildDetails::Instance();
            build != nullptr && build->UseAmazonMerchButton && !build->AmazonMerchURL.empty()) {
            engine::Application::OpenUrl(build->AmazonMerchURL);
        }
        break;
    case GameButtonType::LaunchWebsiteURL: OpenAtOnce(WebsitePath); break;
    default: break;
    }
}

// Decides by the panel on top rather than by the map's state, apart from one case: while a hill
// item is being bought, Back is ignored.
void FrontendWorldController::OnBack() {
    engine::Object* top = TopPanel();
    if (top == nullptr || _currentState == State::BuyingHillItem) {
        return;
    }
    const FrontendWidgetUI* widgets = Widgets();
    if (widgets == nullptr) {
        return;
    }
    // Because top is not null here, an unassigned panel in the directory cannot match. The map
    // screen leaves the application, the credits return to the menu, and a panel not named in this
    // chain returns to the map screen.
    if (top == widgets->MenuPanel.Get()) {
        HideMenu();
    } else if (top == widgets->MapScreenPanel.Get()) {
        engine::Application::Quit();
    } else if (top == widgets->StoryPanel.Get()) {
        if (StoryController* story = StoryController::Instance()) story->EndStory();
        if (FrontendCameraDirector* director = FrontendCameraDirector::Instance()) director->SetCameraIdle();
    } else if (top == widgets->CreditsPanel.Get()) {
        SendPanelEvent(UIEventType::ResetToPanel, widgets->MenuPanel.Get());
    } else {
        SendPanelEvent(UIEventType::ResetToPanel, widgets->MapScreenPanel.Get());
    }
}

// Host and path are joined without a separator, as the path constants begin with a slash.
std::string FrontendWorldController::WebPage(std::string_view path) {
    const BuildDetails* build = BuildDetails::Instance();
    if (build == nullptr || build->WebHost.empty()) {
        engine::LogWarning(engine::Format("FrontendWorldController: the build names no web host, so {0} is not opened", path));
        return {};
    }
    return build->WebHost + std::string(path);
}

// The address is stored in a member because the invoked call takes no argument and may run after
// this method has returned. A second request made before then replaces the first.
void FrontendWorldController::SwitchToBowserAndOpenURL(std::string_view path) {
    std::string url = WebPage(path);
    if (url.empty()) {
        return;
    }
    _urlToCall = std::move(url);
    Invoke([this] { OpenURL(); }, _temporarilySwitchedFromFullScreen ? 0.25f : 0.0f);
}

void FrontendWorldController::OpenURL() { engine::Application::OpenUrl(_urlToCall); }

void FrontendWorldController::OpenAtOnce(std::string_view path) {
    const std::string url = WebPage(path);
    if (!url.empty()) {
        engine::Application::OpenUrl(url);
    }
}

// The choice is saved before the music controller is looked up, so it is kept even when there is
// no controller to start or stop.
void FrontendWorldController::ToggleMusicButton(bool on) {
    InGameAudio::MusicToggled(on);
    if (SaveData* save = Save()) {
        save->Progress.SetMusicOn(on);
        save->Save();
    }
    MusicController* music = MusicController::Instance();
    if (music == nullptr) {
        return;
    }
    if (on) {
        music->StartFrontend();
    } else {
        music->StopAll();
    }
}

void FrontendWorldController::ToggleSFXButton(bool on) {
    InGameAudio::SFXToggled(on);
    if (SaveData* save = Save()) {
        save->Progress.SetSFXOn(on);
        save->Save();
    }
}

void FrontendWorldController::ToggleTutorialButton(bool on) {
    if (SaveData* save = Save()) {
        save->Progress.SetTutorialsOn(on);
        save->MarkAsNeedToSave(true);
        save->Save();
    }
}

// Follows the quib machine's stages. ZoomingIn disables this component and ZoomingOut enables it
// again, and the last line reads that flag to choose the ambient volume, so the switch has to run
// first.
void FrontendWorldController::OnQuibStateChange(QuibController::State state) {
    FrontendWorldHillSelector* hill = SelectedHill();
    switch (state) {
    case QuibController::State::ZoomedOut:
        // A story sets up the stations in its own way, so they are not refreshed while one is
        // running.
        if (_currentState != State::Story && hill != nullptr) {
            hill->Refresh(!_readyToShowHillUpgradingAnimations);
        }
        break;
    case QuibController::State::ZoomingIn:
        SetState(State::Quib);
        SendPanelEvent(UIEventType::ResetToPanel, WidgetPanel(&FrontendWidgetUI::QuibPanel));
        SetEnabled(false);
        break;
    case QuibController::State::Interactive:
        // The state is usually Quib already from ZoomingIn; the test avoids raising the event
        // twice. It does change when the machine returns here from BuyingHillItem.
        if (_currentState != State::Quib) {
            SetState(State::Quib);
        }
        if (hill != nullptr) {
            hill->HideBoss();
        }
        break;
    case QuibController::State::ZoomingOut:
        SetState(State::HillSelection);
        SetActiveHillControls(true, HillButtons::All);
        SetEnabled(true);
        break;
    case QuibController::State::BuyingHillItem: SetState(State::BuyingHillItem); break;
    // Returning instead of breaking leaves the ambient volume alone for stages not handled here.
    default: return;
    }
    SetAudioForQuibActivate(!Enabled());
}

// Changes the volume of the ambient sound that OnRunStarted started, without stopping or
// restarting it.
void FrontendWorldController::SetAudioForQuibActivate(bool background) {
    InGameAudio::PostAudioEvent(AmbientSound, engine::AudioAction::SetVolume,
                                background ? AudioBackgroundVolume : AudioFullScreenVolume, nullptr,
                                InGameAudio::AudioType::SFX);
}

void FrontendWorldController::OnCameraReady(const FrontendCameraVO& preset) {
    switch (preset.CameraName) {
    case CameraNames::Frontend::HillSideBuyItem:
        if (FrontendWorldHillSelector* hill = SelectedHill()) {
            hill->Refresh(!_readyToShowHillUpgradingAnimations);
        }
        break;
    case CameraNames::Frontend::Quib:
        // The controls are hidden on the camera's arrival, not when the zoom begins. The state
        // test stops a late arrival from hiding controls that ZoomingOut has already brought back.
        if (_currentState == State::Quib) {
            SetActiveHillControls(false, HillButtons::All);
        }
        break;
    case CameraNames::Frontend::Story: SetActiveHillControls(false, HillButtons::All); break;
    case CameraNames::Frontend::HillSide: break;
    }
}

// Serves both kinds of story. Every station is set up, not just the selected one, and the controls
// are hidden before the story panel is requested.
void FrontendWorldController::OnStoryStarted() {
    SetState(State::Story);
    SetActiveHillControls(false, HillButtons::All);
    for (FrontendWorldHillSelector& hill : Hills) {
        hill.SetupForStory();
    }
    SendPanelEvent(UIEventType::ResetToPanel, WidgetPanel(&FrontendWidgetUI::StoryPanel));
    ShowStorySkipButton();
}

// The skip button is hidden during the completion story, which cannot be skipped.
void FrontendWorldController::ShowStorySkipButton() {
    LegacyEngine::SetActiveRecursively(StorySkipButton, !StoryController::PlayingCompleteStory());
}

void FrontendWorldController::OnStoryFinished() {
    SetState(State::HillSelection);
    // Before the first finished level the controls stay hidden at this point; OnPanelActivated
    // brings back the play buttons when the map screen panel becomes active.
    if (FinishedOneLevel()) {
        SetActiveHillControls(true, HillButtons::All);
    }
    ResetToCurrentHill();
    SendPanelEvent(UIEventType::ResetToPanel, WidgetPanel(&FrontendWidgetUI::StartPanel));
}

// Before the first finished run the map screen offers only the play buttons.
void FrontendWorldController::OnPanelActivated(engine::Object* panel) {
    // The panel stack activates the story panel with all its children once its reset completes,
    // after the story's start has set the skip button: it is set again here.
    if (panel != nullptr && panel == WidgetPanel(&FrontendWidgetUI::StoryPanel)) {
        ShowStorySkipButton();
        return;
    }
    // The map screen is recognised by its object name, not through the panel directory. Once a
    // level is finished there is nothing to restrict, so the arrows and clay widgets are left as
    // they are.
    if (panel == nullptr || panel->Name() != MapScreenPanelName || FinishedOneLevel()) {
        return;
    }
    SetActiveHillControls(false, HillButtons::All);
    SetActiveHillControls(true, HillButtons::PlayOnly);
    Deactivate(ClayCounter);
    Deactivate(FreeClayButton);
    // The first play button is announced only when save data exists and the story has been played;
    // otherwise the buttons are shown without the event.
    const SaveData* save = Save();
    if (save != nullptr && save->Progress.StoryHasBeenPlayed()) {
        FirstPlayButtonShown.Raise();
    }
}

// PlayButtonHidden is tied to the map screen alone, but the free clay panel is hidden whichever
// panel closes, even for a null one.
void FrontendWorldController::OnPanelClose(engine::Object* panel) {
    if (panel != nullptr && panel->Name() == MapScreenPanelName) {
        PlayButtonHidden.Raise();
    }
    if (FreeClayComponent* freeClay = FreeClayComponent::Instance()) {
        freeClay->HidePanel();
    }
}

} // namespace squelbo
