/*
 * Tells taps from strokes with a small state machine fed by HillInput's ground touch. The start of
 * a touch fixes its screen position and ray, later frames judge its age, travel and speed, and a
 * splat uses the stored ray, so it lands where the finger came down. After a splat or a failed tap
 * the machine waits for the touch to end before it takes another.
 */
#include "input/SplatInput.h"

#include "audio/InGameAudio.h"
#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "input/HillInput.h"
#include "input/RunStateSwitch.h"
#include "monsters/HillObstacles.h"
#include "run/InGameController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace squelbo {

void SplatInput::OnCreate() {
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { SwitchWithRunState(*this, state); });
}

// Only a ground touch counts, and only while the ball wears the splat finger.
bool SplatInput::TouchDown() {
    const HillInput* hill = HillInput::Instance();
    if (hill == nullptr || !hill->HasCurrentGroundTouch()) {
        return false;
    }
    const Tumbix* ball = Tumbix::Instance();
    const PowerUpManager* powerUps = ball == nullptr ? nullptr : ball->PowerUps();
    return powerUps != nullptr && powerUps->SplatFingerIsOn;
}

void SplatInput::OnFrame() {
    // False not just for a lifted finger: losing the ground touch or the power-up also ends the
    // touch.
    const bool touchDown = TouchDown();
    switch (_splatPhase) {
    case SplatPhase::WaitingForTouch:
        if (touchDown) {
            StartTouch();
        }
        break;
    case SplatPhase::HaveTouch_NotSplattedYet: UpdateTouch(touchDown); break;
    case SplatPhase::Splatted:
    case SplatPhase::NotATap:
        if (!touchDown) {
            _splatPhase = SplatPhase::WaitingForTouch;
        }
        break;
    }
}

void SplatInput::StartTouch() {
    _splatPhase = SplatPhase::HaveTouch_NotSplattedYet;
    _touchStartScreenPos = HillInput::ScreenTouchPos();
    // Instance() cannot be null here, as TouchDown has just found a ground touch through it.
    _splatRay = HillInput::Instance()->CurrentTouchRay();
    _touchTime = 0;
}

// A quick release splats; so does a touch that stays put and slows down before it is too old
// to be a tap.
void SplatInput::UpdateTouch(bool touchDown) {
    // The age is tested before this frame's time is added. At 0.033 s a frame, a release on the
    // third frame after the start sees 0.067 and splats.
    if (_touchTime < TapTime && !touchDown) {
        Splat();
    }
    _touchTime += engine::Time::DeltaTime();
    // Between TapTime and this limit a release ends the touch without a splat, and a touch still
    // moving too fast is tried again next frame.
    if (_touchTime > MaxTouchTime) {
        _splatPhase = SplatPhase::NotATap;
    } else if (!touchDown) {
        _splatPhase = SplatPhase::WaitingForTouch;
    } else if (MovedTooFar()) {
        _splatPhase = SplatPhase::NotATap;
    } else if (TouchSlowEnough()) {
        Splat();
        _splatPhase = SplatPhase::Splatted;
    }
}

bool SplatInput::MovedTooFar() const {
    const float limit = MaxScreenMove * static_cast<float>(engine::Screen::Width());
    // Squared lengths spare a square root; on a screen 1080 pixels wide the limit is 108 pixels.
    return (HillInput::ScreenTouchPos() - _touchStartScreenPos).SqrLength() > limit * limit;
}

// A finger's first frame has no speed yet.
bool SplatInput::TouchSlowEnough() {
    if (engine::Input::MultiTouchEnabled() && engine::Input::TouchCount() > 0 &&
        engine::Input::GetTouch(0).Phase == engine::TouchPhase::Began) {
        return false;
    }
    return HillInput::TouchSpeed_ScreenWidthsPerSecond() < MaxSpeedForTap_ScreenWidthsPerSecond;
}

void SplatInput::Splat() {
    // Raised for each splat, whether or not it hits a monster.
    SplatFingerTouchDown.Raise(_touchStartScreenPos);
    HillObstacles* obstacles = HillObstacles::Instance();
    const bool squashed = obstacles != nullptr && obstacles->SquashObstaclesWithRay(_splatRay);
    InGameAudio::PostAudioEvent(squashed ? "SplatHit" : "SplatFinger", InGameAudio::AudioType::SFX);
}

} // namespace squelbo
