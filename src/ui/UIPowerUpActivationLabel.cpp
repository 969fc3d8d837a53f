/*
 * Writes a power-up's localised name when its event fires and plays the object's animation from
 * the start. The subscriptions made in OnCreate last until OnDestroy, while enabling, disabling
 * and a new run blank the text, so an old name does not come back. OnFrame only holds the clip; it
 * does not change the text.
 */
#include "ui/UIPowerUpActivationLabel.h"

#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "run/InGameController.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"

#include <string>

namespace squelbo {
namespace {

// The state Animation::Play() starts: the default clip's, or the first clip's without one.
engine::AnimationState* DefaultState(engine::Animation& animation) {
    const auto& states = animation.States();
    if (states.empty()) {
        return nullptr;
    }
    if (animation.DefaultClip == nullptr) {
        return states.front().get();
    }
    // A default clip that matches no state gives null, and OnFrame then holds nothing.
    for (const auto& state : states) {
        if (state->SharedClip() == animation.DefaultClip) {
            return state.get();
        }
    }
    return nullptr;
}

} // namespace

void UIPowerUpActivationLabel::OnCreate() {
    // The handlers capture this, so the connections must not outlive the label; OnDestroy drops
    // them by clearing the list.
    _subscriptions.push_back(PowerUpManager::SquashOnHandler.SubscribeScoped([this] { Show("POWERUP_Shrink"); }));
    _subscriptions.push_back(PowerUpManager::SuitUpHandler.SubscribeScoped([this] { Show("POWERUP_ClayBoost"); }));
    _subscriptions.push_back(PowerUpManager::FlameOnHandler.SubscribeScoped([this] { Show("POWERUP_FieryBonus"); }));
    _subscriptions.push_back(PowerUpManager::SplatFingerHandler.SubscribeScoped([this] { Show("POWERUP_Splat"); }));
    _subscriptions.push_back(InGameController::RunStarted.SubscribeScoped([this] { SetText({}); }));
}

void UIPowerUpActivationLabel::OnDestroy() { _subscriptions.clear(); }

void UIPowerUpActivationLabel::OnEnable() { SetText({}); }

void UIPowerUpActivationLabel::OnDisable() { SetText({}); }

void UIPowerUpActivationLabel::OnFrame() {
    const Tumbix* ball = Tumbix::Instance();
    const PowerUpManager* powerUps = ball == nullptr ? nullptr : ball->PowerUps();
    // The test is strict: at exactly 1.0 seconds left the clip is already free to play out.
    if (powerUps == nullptr || !(powerUps->SplatTimeRemaining() > HoldWhileSplatAbove)) {
        return;
    }
    engine::Animation* animation = GetComponent<engine::Animation>();
    engine::AnimationState* state = animation == nullptr ? nullptr : DefaultState(*animation);
    // With 2.4 seconds left, a clip at 0.53 is pulled back to 0.5, while one at 0.3 plays on to
    // the middle. Only the splat timer is tested, so another power-up's name shown meanwhile is
    // held too.
    if (state != nullptr && state->NormalizedTime() > HoldAtNormalisedTime) {
        state->SetNormalizedTime(HoldAtNormalisedTime);
    }
}

void UIPowerUpActivationLabel::Show(std::string_view key) {
    SetText(Localization::Get(key));
    if (engine::Animation* animation = GetComponent<engine::Animation>()) {
        // Rewinding first gives a power-up that starts during an earlier flash the whole clip.
        animation->Rewind();
        animation->Play();
    }
}

// With no text component the text is dropped, and the clip can still play.
void UIPowerUpActivationLabel::SetText(const std::string& text) {
    if (LocalisableText* label = Label()) {
        label->SetText(text);
    }
}

LocalisableText* UIPowerUpActivationLabel::Label() {
    return _label.Find(*this, "UIPowerUpActivationLabel needs to be on an object with a LocalisableText");
}

} // namespace squelbo
