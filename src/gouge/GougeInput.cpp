/*
 * Turns the ground touch into gouges and works out the camera's x while the player draws. OnFrame
 * either ends the stroke or hands the touch to GougeAt, which starts or continues one. A stroke
 * can span several gouges, so its start time, best touch speed and cap flag are kept here and not
 * in a single gouge. StartGouge sets the drawing flag and StopGouging clears it; OnFixedStep reads
 * it to choose between holding the camera and following the ball.
 */
#include "gouge/GougeInput.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "gouge/Gouge.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSpline.h"
#include "hill/CurrentHill.h"
#include "input/HillInput.h"
#include "input/RunStateSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string_view>

namespace squelbo {
namespace {

using engine::Vector3;

void PostSfx(std::string_view event, engine::AudioAction action) {
    InGameAudio::PostAudioEvent(event, action, {}, nullptr, InGameAudio::AudioType::SFX);
}

bool BeyondGougeCap(const Vector3& point) {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr && hill->ProgressIsBeyondGougeCap(point.z);
}

} // namespace

// Only x is smoothed; height and distance down the hill follow the ball directly.
Vector3 GougeInput::CameraTarget() {
    const Vector3 ball = Tumbix::Position();
    return {_cameraBlendedX, ball.y, ball.z};
}

void GougeInput::ResetCameraForRun() {
    _cameraPausedX = 0;
    _cameraBlendedX = 0;
}

// A gouge the manager has just cleared away counts as gone at once, so the stroke's end is not
// heard again.
Gouge* GougeInput::CurrentGouge() {
    squelbo::Gouge* gouge = _currentGouge.Get();
    return gouge != nullptr && !gouge->GetObject().IsPendingDestroy() ? gouge : nullptr;
}

void GougeInput::OnCreate() {
    CheckSettings();
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { SwitchWithRunState(*this, state); });
}

void GougeInput::OnDestroy() { _stateChanged.Disconnect(); }

void GougeInput::CheckSettings() {
    const auto warn = [this](std::string_view message) {
        engine::Logger::Instance().Write(engine::LogLevel::Warning, message, GetObject().Name());
    };
    if (EdgeTolerance < 0) {
        warn("_EdgeTolerance below 0; using 0.5");
        EdgeTolerance = DefaultEdgeTolerance;
    }
    // Zero is let through, and then the window in UpdateTouchSpeed never opens, so strokes get no
    // boost.
    if (TimeToSetGougeSpeed < 0) {
        warn("_TimeToSetGougeSpeed below 0; using 0.3");
        TimeToSetGougeSpeed = DefaultTimeToSetGougeSpeed;
    }
    // A warning is enough here, since NormalisedTouchSpeed handles this case before it would
    // divide.
    if (ScreenWidthsPerSecondForMaxGougeSpeedBoost <= ScreenWidthsPerSecondForAnyGougeSpeedBoost) {
        warn("_ScreenWidthsPerSecondForMaxGougeSpeedBoost is not above _ScreenWidthsPerSecondForAnyGougeSpeedBoost; "
             "any stroke fast enough to boost gives the full boost");
    }
}

// Squaring keeps moderate strokes weak. With limits 1 and 3, a speed of 2 is half way and gives
// 0.25, 3 or more gives 1, and below 1 gives 0.
float GougeInput::NormalisedTouchSpeed(float screenWidthsPerSecond) const {
    const float any = ScreenWidthsPerSecondForAnyGougeSpeedBoost;
    const float max = ScreenWidthsPerSecondForMaxGougeSpeedBoost;
    // Written as a negation so that a speed that is not a number also gives 0.
    if (!(screenWidthsPerSecond >= any)) {
        return 0;
    }
    if (max <= any) {
        return 1;
    }
    const float share = engine::Clamp01((screenWidthsPerSecond - any) / (max - any));
    return share * share;
}

void GougeInput::OnFrame() {
    const InGameController* run = InGameController::Instance();
    if (run != nullptr && run->PausedGouges) {
        StopGouging();
        return;
    }
    // Without a main camera a stroke is left as it is, neither extended nor ended.
    if (engine::Camera::Main() == nullptr) {
        return;
    }
    const HillInput* hill = HillInput::Instance();
    if (hill != nullptr && hill->HasCurrentGroundTouch() && run != nullptr &&
        run->CurrentState() == InGameController::State::RollingTop) {
        GougeAt(hill->CurrentTouchGroundPos());
        return;
    }
    StopGouging();
}

void GougeInput::GougeAt(Vector3 point) {
    const Tumbix* ball = Tumbix::Instance();
    // Kept at 0 or above so that the left limit cannot pass the right one.
    const float limit = ball != nullptr ? std::max(ball->WidthLimit(), 0.0f) : 0.0f;
    // A touch just over a curb is pulled back onto the ball's side limit; further out it is off
    // the hill.
    bool accepted = true;
    // With a limit of 4 and a tolerance of 0.5, an x of 4.3 is drawn at 4, while 4.5 is refused.
    if (point.x < -limit) {
        accepted = point.x > -limit - EdgeTolerance;
        point.x = -limit;
    } else if (point.x > limit) {
        accepted = point.x < limit + EdgeTolerance;
        point.x = limit;
    }
    if (CurrentGouge() != nullptr) {
        // Leaving the hill ends the stroke, so a finger that slides back on starts a new one.
        accepted ? ContinueGouge(point) : StopGouging();
        return;
    }
    if (accepted) {
        StartGouge(point);
    }
}

void GougeInput::StartGouge(Vector3 point) {
    GougeManager* manager = GougeManager::Instance();
    // The cap lets a running stroke finish on it, but no stroke may begin beyond it.
    if (BeyondGougeCap(point) || manager == nullptr) {
        return;
    }
    squelbo::Gouge* gouge = manager->StartNewGouge(point, true);
    _currentGouge = gouge;
    if (gouge == nullptr) {
        return;
    }
    Tumbix* ball = Tumbix::Instance();
    if (ball != nullptr) {
        ball->NewGougeStarted(*gouge);
    }
    // The held x jumps to the ball, but the blended x only eases towards it, so the view does not
    // jump.
    _cameraPausedX = Tumbix::Position().x;
    _gouging = true;
    _currentGougeStartTime = engine::Time::Now();
    _currentMaxTouchSpeed = 0;
    _currentGougeCapped = false;
    gouge->Spline()->SetInputStartTime(_currentGougeStartTime);
    PostSfx("Gouge", engine::AudioAction::Play);
}

// The caller must have checked that there is a current gouge, as it is dereferenced at once.
void GougeInput::ContinueGouge(Vector3 point) {
    squelbo::Gouge& gouge = *CurrentGouge();
    // Being beyond the cap implies that a hill exists, which is why the other branch uses it
    // without a test.
    if (!BeyondGougeCap(point)) {
        gouge.AddPoint(point);
    } else if (!_currentGougeCapped) {
        // One point on the cap; the stroke then stops growing while the finger stays down.
        gouge.AddPoint({point.x, point.y, CurrentHill::Instance()->GougeCapProgress()});
        _currentGougeCapped = true;
    }
    // Comes before the change of gouge, so that the follow-on receives this frame's speed too.
    UpdateTouchSpeed();
    if (!gouge.Finished) {
        return;
    }
    // A long stroke carries on in a follow-on gouge, with the stroke's boost and its decay.
    GougeManager* manager = GougeManager::Instance();
    // Starts at the point just drawn. If none can be made, the current gouge is empty and the next
    // accepted touch goes through StartGouge as a new stroke.
    squelbo::Gouge* next = manager != nullptr ? manager->StartNewGouge(point, false) : nullptr;
    _currentGouge = next;
    if (next != nullptr) {
        next->Spline()->SetMaxTouchSpeed(_currentMaxTouchSpeed);
        next->Spline()->SetInputStartTime(_currentGougeStartTime);
    }
    PostSfx("Gouge", engine::AudioAction::Stop);
}

void GougeInput::UpdateTouchSpeed() {
    // Only the opening moments of a stroke set its boost. The time runs from the stroke's start,
    // so a follow-on gouge does not open the window again.
    if (!(engine::Time::Now() - _currentGougeStartTime < TimeToSetGougeSpeed)) {
        return;
    }
    // Slowing down inside the window never lowers the boost: shares of 0.2, 0.6 and 0.4 leave 0.6.
    _currentMaxTouchSpeed = std::max(_currentMaxTouchSpeed, NormalisedTouchSpeed(HillInput::TouchSpeed_ScreenWidthsPerSecond()));
    CurrentGouge()->Spline()->SetMaxTouchSpeed(_currentMaxTouchSpeed);
}

void GougeInput::StopGouging() {
    // Cleared before the early return, so the camera is released even when the gouge has already
    // gone.
    _gouging = false;
    squelbo::Gouge* gouge = CurrentGouge();
    // Sounds only when a stroke really ends, not on every frame without a finger.
    if (gouge == nullptr) {
        return;
    }
    gouge->Stop();
    _currentGouge.Reset();
    PostSfx("Gouge", engine::AudioAction::Stop);
    PostSfx("GougeEnd", engine::AudioAction::Play);
}

// The easing takes a fixed share per step with no time factor, so the camera's speed depends on
// the step length.
void GougeInput::OnFixedStep() {
    const float x = Tumbix::Position().x;
    if (_gouging) {
        // The camera holds its x while the player draws, unless the ball strays too far.
        const float lag = CameraTumbixLagAllowed * CameraDirector::WorldScreenWidth();
        // With the ball at 5 and a lag of 2, a held x of 1 is pulled to 3.
        _cameraPausedX = engine::Clamp(_cameraPausedX, x - lag, x + lag);
        _cameraBlendedX = CameraEase * _cameraPausedX + (1 - CameraEase) * _cameraBlendedX;
        return;
    }
    _cameraPausedX = CameraEase * x + (1 - CameraEase) * _cameraPausedX;
    // Keeps both values equal between strokes, so the next stroke blends from where the camera
    // already is.
    _cameraBlendedX = _cameraPausedX;
}

} // namespace squelbo
