/*
 * Moves the avalanche's front, a single distance in PointOfCollapse, through a small state machine
 * on the fixed step. Run-state events start a run through Reset and start the final sweep through
 * StartConsumingTumbix, while MonsterLove's events only change Level and ForceDeath, which the
 * next rolling step reads. Reset copies the hill's tuning into _params and enables stepping, so it
 * must precede any movement. While rolling, the front only goes forward; once stopped it stays put
 * and BackOffAmount alone changes.
 */
#include "hill/HillCollapser.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/HillDefinition.h"
#include "foundation/BuildDetails.h"
#include "hill/CurrentHill.h"
#include "run/CurrentGameMode.h"
#include "run/GameModeStateMonsterLove.h"
#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <array>

namespace squelbo {
namespace {

// The values the front's law divides by or moves at; at 0 or below the avalanche never comes, or
// comes at once, so such a value gives way to a hill's usual one.
struct PositiveCollapseField {
    const char* Key;
    float HillCollapseParams::*Member;
    float Fallback;
};

constexpr std::array<PositiveCollapseField, 3> PositiveCollapseFields{{
    {"_MaxDistBehindTumbix", &HillCollapseParams::MaxDistBehindTumbix, 14.0f},
    {"_SpeedAtStart", &HillCollapseParams::SpeedAtStart, 2.5f},
    {"_SpeedAtEnd", &HillCollapseParams::SpeedAtEnd, 7.0f},
}};

float Clamp01(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

// Scales the chase speed only; the lag limit and the final sweep ignore it. Without build details
// the speed is unchanged.
float SpeedMultiplier() {
    const BuildDetails* build = BuildDetails::Instance();
    return build == nullptr ? 1.0f : build->AvalancheSpeedMultiplier;
}

} // namespace

void HillCollapser::OnCreate() {
    _instance.Register(*this);
    _currentState = State::WaitingToRoll;
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](InGameController::State state) {
        if (state == InGameController::State::ResettingForRun) {
            Reset();
        } else if (state == InGameController::State::ConsumedByAvalanche) {
            StartConsumingTumbix();
        }
    }));
    _subscriptions.push_back(GameModeStateMonsterLove::HeartsMatchedEvent.SubscribeScoped([this](int) { OnHeartsMatched(); }));
    _subscriptions.push_back(GameModeStateMonsterLove::ObstalceHitEvent.SubscribeScoped([this] { OnLoveObstacleHit(); }));
    // Nothing moves until the first run has reset it.
    SetEnabled(false);
}

void HillCollapser::OnDestroy() {
    // The handlers capture this, so they are disconnected before the instance goes away.
    _subscriptions.clear();
    _instance.Clear(*this);
}

bool HillCollapser::ReachedTumbix() const {
    const Tumbix* ball = Tumbix::Instance();
    return ball != nullptr && PointOfCollapse >= ball->Progress();
}

void HillCollapser::SetState(State state) {
    // Stored before the event is raised, so a listener that asks CurrentState gets the new state.
    _currentState = state;
    StateChanged.Raise(state);
}

// The mode is read first because both the choice of parameters and their repair depend on it, and
// the repair precedes CurrentSpeed, which takes a repaired value. Without a hill definition the
// parameters stay at zero and no repair is made.
void HillCollapser::Reset() {
    SetEnabled(true);
    ForceDeath = false;
    _mode = CurrentGameMode::Type();
    _hasBottom = CurrentGameMode::HasBottom();
    const CurrentHill* hill = CurrentHill::Instance();
    const HillDefinition* definition = hill == nullptr ? nullptr : hill->Definition();
    _params = definition == nullptr ? HillCollapseParams{} : definition->CollapseParams(_mode);
    if (definition != nullptr) {
        RepairParams(definition->ID);
    }
    const float modelRadius = definition == nullptr ? 0.0f : definition->TumbixHandlingParams.ModelRadiusMeters;
    BackOffAmount = 0;
    // Behind zero by the starting distance plus the ball's radius: 8 and 0.5 put the front at
    // -8.5.
    PointOfCollapse = -_params.DistBehindTumbixTostart - modelRadius;
    _progressForMaxSpeed = definition == nullptr ? 0.0f : definition->LenfthOfUpgradeLevel(definition->MaxUpgradeLevel());
    _monsterLoveProgressForMaxSpeed = definition == nullptr ? 0.0f : definition->TumbixHandlingParams.MLove_ProgressForMaxSpeed;
    _showHorizonProgress = hill == nullptr ? 0.0f : hill->ShowHorizonProgress();
    _currentWarningTime = 0;
    NormalisedSpeed = 0;
    CurrentSpeed = _params.SpeedAtStart;
    SetState(State::WaitingToRoll);
    Level = StartLevel;
}

// Works on this run's copy, so the content keeps its faulty values and every reset must replace
// them again, even when the error is no longer logged. Only the last reported hill and mode are
// remembered: going to another faulty hill and back logs the first one again.
void HillCollapser::RepairParams(int hillId) {
    const std::pair<int, GameModeType> key{hillId, _mode};
    const bool report = _reported != key;
    bool faulty = false;
    const char* mode = _mode == GameModeType::MonsterLove ? "MonsterLove" : "Quest";
    for (const PositiveCollapseField& field : PositiveCollapseFields) {
        float& value = _params.*field.Member;
        // Written as "above 0" so that a NaN also falls through to the fallback.
        if (value > 0) {
            continue;
        }
        if (report) {
            engine::LogError(engine::Format("The avalanche of hill {0} in {1}: {2} is {3} but must be above 0; using {4}",
                                            hillId, mode, field.Key, value, field.Fallback));
        }
        value = field.Fallback;
        faulty = true;
    }
    // The sweep has its own floor, so this one is only said.
    if (report && _params.TimeToConsume <= 0) {
        engine::LogError(engine::Format(
            "The avalanche of hill {0} in {1}: _TimeToConsume is {2} but must be above 0; the sweep moves at {3} m/s",
            hillId, mode, _params.TimeToConsume, MinConsumeSpeed));
        faulty = true;
    }
    if (faulty) {
        _reported = key;
    }
}

void HillCollapser::OnFixedStep() {
    const InGameController* run = InGameController::Instance();
    if (run != nullptr && run->Paused) {
        return;
    }
    const float step = engine::Time::FixedDeltaTime();
    switch (_currentState) {
    case State::WaitingToRoll:
        // This step only changes the state; the front first moves on the following one.
        if (run != nullptr && run->CurrentRunTime > _params.StartTime) {
            SetState(State::Rolling);
        }
        break;
    case State::Rolling:
        if (Tumbix* ball = Tumbix::Instance()) {
            StepRolling(*ball, step);
        }
        break;
    case State::Stopped: StepStopped(step); break;
    case State::ConsumingTumbix: StepConsuming(step); break;
    case State::ConsumedTumbix: break;
    }
}

void HillCollapser::StepRolling(Tumbix& ball, float step) {
    // Tested before moving, so the front rests wherever the previous step left it, slightly past
    // the horizon mark. A mode without a bottom never stops here.
    if (_hasBottom && PointOfCollapse > _showHorizonProgress) {
        SetState(State::Stopped);
        return;
    }
    const float progress = ball.Progress();
    const bool monsterLove = _mode == GameModeType::MonsterLove;
    // Full speed is the default, which also avoids a division by zero when the hill gives no
    // progress for its top speed.
    float normalised = 1;
    if (monsterLove) {
        normalised = ball.NormalisedSpeedForMonsterLove();
    } else if (_progressForMaxSpeed > 0) {
        normalised = Clamp01(progress / _progressForMaxSpeed);
    }
    NormalisedSpeed = normalised;
    CurrentSpeed = SpeedFor(ball, normalised, progress) * SpeedMultiplier();

    float extraLag = 0;
    if (monsterLove) {
        // Levels 0, 1 and 2 allow 0, 1.5 and 3 m of extra lag. A forced death makes the allowed
        // lag negative: with a limit of 14 it is 14 - 15.4 = -1.4, so the front lands 1.4 m beyond
        // the ball in a single step.
        extraLag = ForceDeath ? -1.1f * _params.MaxDistBehindTumbix : static_cast<float>(Level) * MetersPerLevel;
    }
    // The front advances by its speed or is dragged up to the lag limit, whichever is further.
    // From 80 at 5 m/s a 0.02 s step gives 80.1, but a ball at 100 with a limit of 14 pulls it to
    // 86.
    float candidate = std::max(PointOfCollapse + CurrentSpeed * step, progress - (_params.MaxDistBehindTumbix + extraLag));
    if (ForceDeath) {
        _currentWarningTime = 0;
    } else {
        const float warningLine = progress - _params.WarningDistanceBehindTumbix - ball.RadiusMeters();
        if (candidate > warningLine) {
            _currentWarningTime += step;
            // Until the hold time has built up, the front is pinned to the warning line, which
            // moves with the ball. After that it may close in, and the timer restarts only once
            // the front would fall back to the line or behind it.
            if (_currentWarningTime < _params.WarningHoldTime) {
                candidate = warningLine;
            }
        } else {
            _currentWarningTime = 0;
        }
    }
    // The warning line can lie behind the present front, for instance when the ball loses ground;
    // the front then waits instead of retreating.
    PointOfCollapse = std::max(PointOfCollapse, candidate);
}

// In Quest the speed runs linearly between the two tuned speeds: 2.5 and 7 at half way give 4.75.
// In MonsterLove it is a ratio of the ball's own top speed, and both branches meet at ratio 1, so
// there is no jump when the ball reaches full speed.
float HillCollapser::SpeedFor(Tumbix& ball, float normalised, float progress) const {
    if (_mode != GameModeType::MonsterLove) {
        return _params.SpeedAtStart + normalised * (_params.SpeedAtEnd - _params.SpeedAtStart);
    }
    float ratio = 0;
    if (normalised < 1) {
        const float least = Clamp01(_params.MinTumbixSpeedRatio);
        // A least ratio of 0.6 at half speed gives 0.6 + 0.5 * 0.4 = 0.8.
        ratio = least + normalised * (1 - least);
    } else {
        const float span = _params.ProgressPassedMaxTumbixSpeedForMaxRatio;
        // With a span of 100 and a maximum ratio of 1.2, 50 m past the mark gives 1.1. A span of 0
        // or less applies the maximum at once.
        const float past = span > 0 ? Clamp01((progress - _monsterLoveProgressForMaxSpeed) / span) : 1.0f;
        ratio = 1 + (_params.MaxTumbixSpeedRatio - 1) * past;
    }
    return ratio * ball.MaxSpeedForMonsterLove();
}

void HillCollapser::StepStopped(float step) {
    if (_hasBottom && PointOfCollapse > _showHorizonProgress && BackOffAmount > FurthestBackOff) {
        // The front itself is left alone, since other code compares against it. At 3 m/s the
        // back-off takes a little under 7 seconds, and the last step may overshoot the limit
        // slightly.
        BackOffAmount -= BackOffSpeed * step;
    }
}

void HillCollapser::StepConsuming(float step) {
    PointOfCollapse += CurrentSpeed * step;
    if (PointOfCollapse <= CameraDirector::ScreenTop()) {
        return;
    }
    // Set before the run is told, so a new request to start the sweep is ignored and the death is
    // reported once.
    SetState(State::ConsumedTumbix);
    if (InGameController* run = InGameController::Instance()) {
        run->OnTumbixDead();
    }
}

// Takes over from waiting, rolling or stopped; a repeated call leaves a running sweep's speed
// alone.
void HillCollapser::StartConsumingTumbix() {
    if (_currentState == State::ConsumingTumbix || _currentState == State::ConsumedTumbix) {
        return;
    }
    // Measured from the ball, not the front: 12 m to the screen's top in 1.5 s gives 8 m/s. A
    // negative distance falls back to the minimum speed.
    const float ahead = CameraDirector::ScreenTop() - Tumbix::ProgressSafe();
    const float speed = _params.TimeToConsume > 0 ? ahead / _params.TimeToConsume : MinConsumeSpeed;
    CurrentSpeed = std::max(speed, MinConsumeSpeed);
    SetState(State::ConsumingTumbix);
}

void HillCollapser::OnHeartsMatched() { Level = std::min(Level + 1, MaxLevel); }

// From the starting level, the first hit only brings the avalanche closer and the second forces
// death. ForceDeath then holds until the next Reset, whatever is matched afterwards.
void HillCollapser::OnLoveObstacleHit() {
    --Level;
    if (Level < MinLevel) {
        Level = MinLevel;
        ForceDeath = true;
    }
}

} // namespace squelbo
