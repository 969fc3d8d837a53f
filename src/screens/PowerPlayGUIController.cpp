/*
 * Offers a power play for as long as a panel's slide clip runs, and follows the launch through
 * once it is taken. Changes of run state start it: ResettingForRun puts the panel away and
 * RollingTop opens the offer. OnFrame then moves it on, ending it when the slide stops or, after a
 * launch, when the launcher reports that it is done. The slide's position is copied while the run
 * goes on, so a panel that was disabled can resume from there. Demo builds show no panel and
 * launch on the first frame of the offer.
 */
#include "screens/PowerPlayGUIController.h"

#include "ball/PowerPlayLauncher.h"
#include "content/HillDefinition.h"
#include "content/UISpriteHSVColourer.h"
#include "data/HillData.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "ui/GameButtonType.h"
#include "ui/UIEvents.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"

namespace squelbo {

using RunState = InGameController::State;

namespace {

// With no run controller the answer is not paused, so the slide plays on.
bool RunPaused() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->Paused;
}

// A missing hill or record counts as none remaining, which makes Offer do nothing.
int PowerPlaysRemaining() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill != nullptr ? hill->ProgressData() : nullptr;
    return record != nullptr ? record->PowerPlaysRemaining : 0;
}

} // namespace

void PowerPlayGUIController::OnCreate() {
    if (!Launcher) {
        engine::LogError(engine::Format("PowerPlayGUIController on {0} has no _PowerPlayLauncher: no power play is offered",
                                        GetObject().Name()));
    }
    // Only logged: Slide then returns null, and the code that uses it skips its work.
    if (PanelAnim && PanelAnim->State(PowerPlayTransAnim) == nullptr) {
        engine::LogError(engine::Format("PowerPlayGUIController on {0}: _PanelAnim has no clip {1}", GetObject().Name(),
                                        PowerPlayTransAnim));
    }
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](RunState state) { OnStateChanged(state); }));
    _subscriptions.push_back(
        UIEvents::ButtonPressed.SubscribeScoped([this](GameButtonType button) { OnButtonPressed(button); }));
    _buttonSource = PrepareHillColours(Launcher.Get(), PowerPlayButtonToColour.Get());
}

void PowerPlayGUIController::OnDestroy() { _subscriptions.clear(); }

void PowerPlayGUIController::TakeHillColours(PowerPlayLauncher* launcher, UISpriteHSVColourer* button) {
    if (launcher != nullptr) {
        launcher->SetColoursToMatchHil();
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill != nullptr ? hill->Definition() : nullptr;
    if (button != nullptr && definition != nullptr) {
        button->UseColour(definition->PowerPlayColour);
    }
}

// Colours the launcher when a hill is already there, but only fetches the button's source
// material. The button itself is coloured by TakeHillColours when an offer opens. The returned
// pointer shares ownership, so the material lives at least as long as the caller keeps it.
std::shared_ptr<engine::Material> PowerPlayGUIController::PrepareHillColours(PowerPlayLauncher* launcher,
                                                                            UISpriteHSVColourer* button) {
    if (launcher != nullptr && CurrentHill::Instance() != nullptr) {
        launcher->SetColoursToMatchHil();
    }
    return button != nullptr ? button->SourceMaterial() : nullptr;
}

engine::AnimationState* PowerPlayGUIController::Slide() const {
    engine::Animation* animation = PanelAnim.Get();
    return animation != nullptr ? animation->State(PowerPlayTransAnim) : nullptr;
}

// Other run states leave a running offer alone.
void PowerPlayGUIController::OnStateChanged(RunState state) {
    if (state == RunState::ResettingForRun) {
        ResetForRun();
    } else if (state == RunState::RollingTop) {
        Offer();
    }
}

// A panel left showing by a restart mid-offer is put away too, so the next intro does not show it.
void PowerPlayGUIController::ResetForRun() {
    // A restore still pending belongs to the offer being put away.
    _restoreSlide = false;
    if (!BuildDetails::DemoBuild()) {
        _launchAnimTime = 0;
        if (engine::AnimationState* slide = Slide()) {
            slide->SetNormalizedTime(0);
        }
        if (engine::Animation* animation = PanelAnim.Get()) {
            animation->Stop();
        }
        if (engine::Object* panel = PowerPlayPanel.Get()) {
            panel->SetActive(false);
        }
    }
    _currentState = State::NotAvailable;
}

void PowerPlayGUIController::Offer() {
    // The state is left as it was, so a press of the launch button finds nothing to launch.
    if (PowerPlaysRemaining() <= 0 || !Launcher) {
        return;
    }
    _currentState = State::WaitingForLaunch;
    // The state alone is enough here: UpdateOffer launches on its next call, without a panel.
    if (BuildDetails::DemoBuild()) {
        return;
    }
    // A restart out of a held pause can leave the speed at 0 from UpdateOffer, and the new slide
    // would then stand still.
    if (engine::AnimationState* slide = Slide(); slide != nullptr && !RunPaused()) {
        slide->SetSpeed(1);
    }
    _launchAnimTime = 0;
    if (engine::AnimationState* slide = Slide()) {
        slide->SetNormalizedTime(0);
    }
    if (engine::Object* panel = PowerPlayPanel.Get()) {
        panel->SetActive(true);
    }
    // The slide starts by its automatic play; a panel already on (or content without automatic
    // play) would otherwise never slide, and the offer would end at once.
    if (engine::Animation* animation = PanelAnim.Get();
        animation != nullptr && Slide() != nullptr && !animation->IsPlaying(PowerPlayTransAnim)) {
        animation->Play(PowerPlayTransAnim);
    }
    TakeHillColours(Launcher.Get(), PowerPlayButtonToColour.Get());
}

// Coming back in the middle of an offer, this only marks the slide for restoring; UpdateOffer does
// it on its next call.
void PowerPlayGUIController::OnEnable() {
    if (_currentState != State::WaitingForLaunch || BuildDetails::DemoBuild()) {
        return;
    }
    if (engine::Object* panel = PowerPlayPanel.Get(); panel != nullptr && !panel->ActiveSelf()) {
        panel->SetActive(true);
    }
    _restoreSlide = true;
}

void PowerPlayGUIController::RestoreSlide() {
    _restoreSlide = false;
    engine::Animation* animation = PanelAnim.Get();
    if (animation == nullptr || Slide() == nullptr) {
        return;
    }
    if (!animation->IsPlaying(PowerPlayTransAnim)) {
        animation->Play(PowerPlayTransAnim);
    }
    // Set after Play so that the kept position stands, wherever Play begins: with 0.3 kept, the
    // slide goes on from 0.3.
    Slide()->SetNormalizedTime(_launchAnimTime);
}

void PowerPlayGUIController::OnButtonPressed(GameButtonType button) {
    // Launch changes the state, so a second press during the same offer does nothing.
    if (button == GameButtonType::LaunchPowerPlay && _currentState == State::WaitingForLaunch) {
        Launch();
    }
}

void PowerPlayGUIController::Launch() {
    PowerPlayLauncher* launcher = Launcher.Get();
    if (launcher == nullptr) {
        EndOffer();
        return;
    }
    launcher->Launch();
    // The panel is not switched off here; EndOffer does that once UpdateAfterLaunch returns false.
    _currentState = State::Launched;
}

void PowerPlayGUIController::EndOffer() {
    if (!BuildDetails::DemoBuild()) {
        if (engine::Object* panel = PowerPlayPanel.Get()) {
            panel->SetActive(false);
        }
    }
    _currentState = State::NotAvailable;
}

void PowerPlayGUIController::OnFrame() {
    if (_currentState == State::WaitingForLaunch) {
        UpdateOffer();
    } else if (_currentState == State::Launched) {
        PowerPlayLauncher* launcher = Launcher.Get();
        // Called once a frame while launched, and its first false ends the offer.
        if (launcher == nullptr || !launcher->UpdateAfterLaunch()) {
            EndOffer();
        }
    }
}

// The offer lasts as long as the slide plays; a paused run holds the panel half-way, and the
// time kept meanwhile is where a return from the pause menu picks the slide up again.
void PowerPlayGUIController::UpdateOffer() {
    if (BuildDetails::DemoBuild()) {
        Launch();
        return;
    }
    // Must come before the playing test below, or a slide stopped by the panel being disabled
    // would end the offer.
    if (_restoreSlide) {
        RestoreSlide();
    }
    engine::AnimationState* slide = Slide();
    if (slide != nullptr) {
        // Releases the hold once the run goes on; while it is still paused, the end of this method
        // sets 0 again.
        slide->SetSpeed(1);
    }
    if (!RunPaused()) {
        engine::Animation* animation = PanelAnim.Get();
        if (animation == nullptr || !animation->IsPlaying()) {
            EndOffer();
            return;
        }
        // A reading of 0 is not kept, so a rewound slide cannot wipe the stored position: with 0.4
        // stored, a 0 leaves 0.4.
        if (slide != nullptr && slide->NormalizedTime() > 0) {
            _launchAnimTime = slide->NormalizedTime();
        }
        return;
    }
    // While paused, a slide short of the hold time plays on up to it, and one beyond it is pulled
    // back. Were the hold time 0.5, a slide at 0.2 would continue to 0.5 and one at 0.8 would jump
    // back to it. The stored position is not touched here, so it stays at the last running
    // frame's.
    if (slide != nullptr && slide->NormalizedTime() >= PausedHoldTime) {
        slide->SetSpeed(0);
        slide->SetNormalizedTime(PausedHoldTime);
    }
}

} // namespace squelbo
