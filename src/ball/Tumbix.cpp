#include "ball/Tumbix.h"

#include "audio/InGameAudio.h"
#include "ball/PowerUpManager.h"
#include "ball/SquashMark.h"
#include "ball/SquashMarkController.h"
#include "ball/ZoomLevel.h"
#include "content/ColourDatabase.h"
#include "content/HillDefinition.h"
#include "content/ObstacleDefinition.h"
#include "content/PowerupDatabase.h"
#include "content/TumbixHandlingParams.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "gouge/Gouge.h"
#include "gouge/GougeInput.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"
#include "hill/BossMonster.h"
#include "hill/CurrentHill.h"
#include "input/InGameControllerInput.h"
#include "input/SquelboInput.h"
#include "monsters/ObstacleMould.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentRunStats.h"
#include "run/GameModeState.h"
#include "screens/FlyingGUIController.h"

#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace squelbo {
namespace {

using engine::Vector3;

// Below this length a vector has no direction, and below this radius a ball has no spin.
constexpr float MinLength = 1e-5f;
// How fast a gouge boost above 1 fades once the ball has left the gouge, per second.
constexpr float GougeBoostDecayPerSecond = 4;
// Rolling freely, the velocity is pulled downhill by this many times the cap each second, so
// that a ball left alone turns back down the hill.
constexpr float FreeRollPull = 2;
// How long after the flight's planned time the ball lands: soon once the boss's death sequence
// is over, later while it still plays.
constexpr float LandingDelayAfterBossDied = 1;
constexpr float LandingDelayWhileBossDies = 3;
// In its last metres the ball speeds up this much a second until it can strike the boss.
constexpr float HitMonsterAcceleration = 2;
// Size classes of the flick effects, by the share of its growth the ball has made.
constexpr float LargeSizeShare = 0.66f;
constexpr float MediumSizeShare = 0.33f;
// A ball the avalanche catches is swept under the hill: this far below the ground, past its own
// size, the ground hides it whatever the camera's angle.
constexpr float BuriedBelowGround = 1;
// Swipe speeds are measured at this density when the platform reports none.
constexpr float FallbackDotsPerInch = 72;
constexpr float BallStartHeight = 0.25f;

// Size classes of the sounds; bounds inclusive.
constexpr float SmallSizeForAudio = 10;
constexpr float MediumTumbixSizeForAudio = 100;
constexpr float MediumObstacleSizeForAudio = 75;
// A bounce takes clay of this colour only, and squash stats count colours of these types only.
constexpr int CollectableClayIndex = 0;

// Switch names by size class, Small to Large.
using SizeSwitches = std::array<std::string_view, 3>;
constexpr SizeSwitches RollSwitches{"TumbixRollSmall", "TumbixRollMedium", "TumbixRollLarge"};
constexpr SizeSwitches BounceSwitches{"BounceObstacleSmall", "BounceObstacleMedium", "BounceObstacleLarge"};
constexpr SizeSwitches SquashSwitches{"SquashObstacleSmall", "SquashObstacleMedium", "SquashObstacleLarge"};

std::string_view SwitchFor(const SizeSwitches& switches, Tumbix::SizeForAudio size) {
    return switches[static_cast<std::size_t>(size)];
}

const TumbixHandlingParams& DefaultHandling() {
    static const TumbixHandlingParams defaults = [] {
        TumbixHandlingParams made;
        made.CalculateConstants();
        return made;
    }();
    return defaults;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

InGameController::State RunState() {
    const InGameController* run = InGameController::Instance();
    return run == nullptr ? InGameController::State::NotStarted : run->CurrentState();
}

bool RunPaused() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->Paused;
}

bool RunCanFlick() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->CanFlick();
}

void PostSfx(std::string_view event, engine::AudioAction action, const engine::AudioParam& param = {}) {
    InGameAudio::PostAudioEvent(event, action, param, nullptr, InGameAudio::AudioType::SFX);
}

engine::ParticleEffect* BounceEffect(engine::Object& particles) {
    return particles.GetComponentInChildren<engine::ParticleEffect>(true);
}

// The colour's values are set once at the start, so that a bounce writes them without allocating.
void PrepareBounceParticles(engine::Object& particles) {
    engine::ParticleEffect* effect = BounceEffect(particles);
    if (engine::Material* material = effect == nullptr ? nullptr : effect->OwnMaterial()) {
        HSVColour::NoShift().UseOnHSVMaterial(*material);
    }
}

// Clay knocked off the ball flies from it in the colour of the mark that came off.
void PlayBounceParticles(engine::Object& particles, const Vector3& at, const HSVColour& colour) {
    particles.GetTransform().SetPosition(at);
    engine::ParticleEffect* effect = BounceEffect(particles);
    if (effect == nullptr) {
        return;
    }
    effect->Play();
    if (engine::Material* material = effect->OwnMaterial()) {
        colour.UseOnHSVMaterial(*material);
    }
}

} // namespace

const TumbixHandlingParams& Tumbix::Handling() {
    const HillDefinition* hill = CurrentDefinition();
    return hill == nullptr ? DefaultHandling() : hill->TumbixHandlingParams;
}

const HillDefinition* Tumbix::CurrentDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill == nullptr ? nullptr : hill->Definition();
}

void Tumbix::OnCreate() {
    _instance.Register(*this);
    SplineWalker.ObjectToWalk = &GetObject();
    const Vector3 placed = GetTransform().Position();
    _startPos = {placed.x, BallStartHeight, placed.z};
    _lastFinitePosition = placed;
    SetState(State::NotStarted);
    if (BounceParticleTemplate != nullptr && BounceParticleTemplate->Root() != nullptr) {
        _bounceParticle = engine::World::Current().Clone(*BounceParticleTemplate->Root());
        PrepareBounceParticles(*_bounceParticle);
    }
    if (ShadowTemplate != nullptr && ShadowTemplate->Root() != nullptr) {
        _shadow = engine::World::Current().Clone(*ShadowTemplate->Root());
    } else {
        engine::Logger::Instance().Write(engine::LogLevel::Warning, "Tumbix has no shadow template: the ball casts no shadow",
                                         GetObject().Name());
    }
    _powerUpManager = GetComponent<PowerUpManager>();
    _squashMarker = GetComponent<SquashMarkController>();
    _inGameControllerInput = GetComponent<InGameControllerInput>();
    CheckEffectArrays();
    TurnOffAllFlickEffects();
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnRunStateChanged(state); });
}

void Tumbix::OnDestroy() {
    _stateChanged.Disconnect();
    engine::World& world = engine::World::Current();
    world.Destroy(_shadow);
    world.Destroy(_bounceParticle);
    world.Destroy(_jacket);
    for (const engine::Ref<engine::Object>& flame : FlyingFlameEffectOptions) {
        world.Destroy(flame);
    }
    _instance.Clear(*this);
}

// ---- the latch ---------------------------------------------------------------------------

// The frame's flick input waits here for the next fixed step, which may come frames later.
void Tumbix::OnFrame() {
    if (SquelboInput::FlickActionStarted()) {
        _flickStarted = true;
    }
    if (SquelboInput::FlickActionEnded()) {
        _flickEnded = true;
        // A joypad's flick is measured by its timing, not by a swipe.
        const InGameControllerInput* joypad = AvailableJoypad();
        _flickEndSpeed = joypad != nullptr && joypad->FlickTriggeredByJoypad ? -1.0f
                                                                              : SquelboInput::FlickActionSpeed_InchesPerSecond();
    }
}

void Tumbix::ClearLatch() {
    _flickEnded = false;
    _flickStarted = false;
    _flickEndSpeed = -1;
}

// ---- the fixed step ----------------------------------------------------------------------

void Tumbix::OnFixedStep() {
    if (!RunPaused()) {
        const float dt = engine::Time::DeltaTime();
        _timeInState += dt;
        StepByState(dt);
        UpdateJacket();
    }
    ClearLatch();
    GuardAgainstNonFinite();
}

void Tumbix::StepByState(float dt) {
    switch (_state) {
    case State::HillRolling:
        UpdatePhysicsHillRolling(dt);
        UpdateGrowAnim(dt);
        break;
    case State::FinalMomentsRolling:
        UpdatePhysicsFinalMoments(dt);
        UpdateGrowAnim(dt);
        break;
    case State::Bounced: UpdatePhysicsBounced(dt); break;
    case State::Flying: UpdatePhysicsFlying(dt); break;
    case State::NotStarted:
    case State::Landed:
    case State::ConsumedByAvalanche: break;
    }
}

void Tumbix::UpdatePhysicsHillRolling(float dt) {
    const HillDefinition* hill = CurrentDefinition();
    const TumbixHandlingParams& handling = hill == nullptr ? DefaultHandling() : hill->TumbixHandlingParams;
    const InGameControllerInput* joypad = AvailableJoypad();
    UpdateGougeBoost(handling, dt);
    UpdateJoypadBoost(joypad);
    UpdateMomentumBoost(handling, dt);
    CheckForFlick();

    GameModeState& rules = CurrentGameMode::GameModeState();
    const float cap = BoostedCap(rules);
    const float speed = NextSpeed(handling, rules, cap, dt);
    if (_inGouge && RunCanFlick()) {
        LeaveGouge();
    }
    if (_inGouge) {
        SetVelocitySpinInGouge(speed, handling, dt);
    } else {
        RollFreely(speed, cap, joypad, handling, dt);
    }
    KeepWithinBounds(WidthLimit(hill, handling), dt);
    Move(dt);
    StickToHill();
    FaceFlickEffectToCamera();
}

// The game mode's cap, raised by the power-ups, times every boost and the build's multiplier.
float Tumbix::BoostedCap(GameModeState& rules) {
    const float modeCap = rules.GetCurrentMaxSpeed(*this);
    const PowerUpManager* powerUps = _powerUpManager.Get();
    const float cap = powerUps == nullptr ? modeCap : powerUps->GetMaxSpeed(modeCap);
    const BuildDetails* build = BuildDetails::Instance();
    return cap * _momentumSpeedBoost * _flickSpeedBoost * _gougeSpeedBoost * _joypadSpeedBoost *
           (build == nullptr ? 1.0f : build->TumbixSpeedMultiplier);
}

float Tumbix::NextSpeed(const TumbixHandlingParams& handling, const GameModeState& rules, float cap, float dt) {
    const float speed = _speed;
    const PowerUpManager* powerUps = _powerUpManager.Get();
    float acceleration = powerUps == nullptr ? handling.Acceleration : powerUps->GetAcceleration(handling.Acceleration);
    const float downhill = _direction.z;
    if (downhill < 0) {
        // Heading uphill brakes in proportion to the speed and to how steeply uphill.
        _distanceTravelledUpHill -= downhill * dt;
        acceleration = downhill * speed / handling.TimeToStopWhenTravelingDirectlyUpHill;
    } else {
        _distanceTravelledUpHill = 0;
    }
    if (!rules.HasLivesLeft()) {
        acceleration = -speed / handling.TimeToStopWhenOutOfLives;
    }
    if (speed > cap) {
        // Above the cap the excess is shed in proportion to it, or faster when braking.
        return speed + std::min(cap - speed, acceleration) * dt;
    }
    return engine::Clamp(speed + acceleration * dt, 0.0f, cap);
}

// Pulled downhill by twice the cap each second, steered by the joypad when there is one.
void Tumbix::RollFreely(float speed, float cap, const InGameControllerInput* joypad, const TumbixHandlingParams& handling,
                        float dt) {
    if (joypad != nullptr) {
        SetControllerVelocitySpin(*joypad, speed, handling);
    }
    const Vector3 pulled = _velocity + Vector3::Forward * (cap * FreeRollPull * dt);
    SetVelocity(pulled.Normalized() * speed);
    if (joypad == nullptr) {
        SpinAxis = Vector3::Right;
    }
}

void Tumbix::UpdateGougeBoost(const TumbixHandlingParams& handling, float dt) {
    const float downhill = _inGouge ? SplineWalker.Tangent.Normalized().z : 0.0f;
    if (_inGouge && downhill > handling.GougeDownHillRatioForMinBoost) {
        const bool inBottomZone = InBottomGougeBoostZone();
        const float minRatio = handling.GougeDownHillRatioForMinBoost;
        const float maxRatio = handling.GougeDownHillRatioForMaxBoost;
        const float clamped = engine::Clamp(downhill, minRatio, maxRatio);
        const float ratio = clamped >= maxRatio ? 1.0f : (clamped - minRatio) / (maxRatio - minRatio);
        const float touchBoost = SplineWalker.Spline() == nullptr ? 0.0f : SplineWalker.Spline()->GetCurrentSpeedBoost(inBottomZone);
        const float top = inBottomZone ? handling.GougeMaxBoostInBottomZone : handling.GougeMaxBoost;
        const float value = handling.GougeMinBoost + touchBoost * ratio * (top - handling.GougeMinBoost);
        // In the bottom zone a boost once reached never falls.
        const float floor = inBottomZone ? _gougeSpeedBoost : 1.0f;
        _gougeSpeedBoost = value > floor ? value : floor;
        return;
    }
    // Out of the bottom zone a boost fades; at 1 there is nothing to fade, wherever the ball is.
    if (_gougeSpeedBoost > 1 && !InBottomGougeBoostZone()) {
        _gougeSpeedBoost -= GougeBoostDecayPerSecond * dt;
    }
    _gougeSpeedBoost = std::max(_gougeSpeedBoost, 1.0f);
}

void Tumbix::UpdateJoypadBoost(const InGameControllerInput* joypad) {
    if (joypad != nullptr) {
        _joypadSpeedBoost = 1 + joypad->GetBoostPercent() * joypad->MaxSpeedBoost();
    }
}

void Tumbix::UpdateMomentumBoost(const TumbixHandlingParams& handling, float dt) {
    const float downhill = _direction.z;
    const float range = handling.MomentumMaxBoost - 1;
    if (downhill > handling.MomentumDownhillCosineToGain) {
        const float rate = downhill >= handling.MomentumDownhillCosineForMaxGain
                               ? 1.0f
                               : (downhill - handling.MomentumDownhillCosineToGain) /
                                     (handling.MomentumDownhillCosineForMaxGain - handling.MomentumDownhillCosineToGain);
        _momentumSpeedBoost += range * (dt / handling.MomentumBuilupTime) * rate;
    } else if (downhill < handling.MomentumDownhillCosineToLose) {
        const float rate = downhill <= handling.MomentumDownhillCosineForMaxLoss
                               ? 1.0f
                               : (handling.MomentumDownhillCosineToLose - downhill) /
                                     (handling.MomentumDownhillCosineToLose - handling.MomentumDownhillCosineForMaxLoss);
        _momentumSpeedBoost -= range * (dt / handling.MomentumLossTime) * rate;
    }
    _momentumSpeedBoost = engine::Clamp(_momentumSpeedBoost, 1.0f, handling.MomentumMaxBoost);
}

void Tumbix::SetVelocitySpinInGouge(float speed, const TumbixHandlingParams& handling, float dt) {
    if (_distanceTravelledUpHill > handling.DistanceAllowedToTravelUpHill || speed < handling.SpeedToDropOutOfGouge) {
        LeaveGouge();
        return;
    }
    bool stillOnSpline = false;
    const Vector3 step = SplineWalker.Walk(speed * dt, stillOnSpline);
    if (!stillOnSpline) {
        // The groove's end trails the finger drawing it by up to a point's gap: a ball that
        // reaches it rolls on in the gouge for that far, for the groove to grow past it.
        if (AwaitsMoreGouge()) {
            SplineWalker.WaitAtEnd();
            SetVelocity(_direction * speed);
            return;
        }
        LeaveGouge();
        return;
    }
    SetVelocity(step / dt);
    SpinAxis = Vector3::Cross(SplineWalker.Tangent, Vector3::Down);
}

// The stick pushes the ball its own speed's worth sideways; the free roll then turns the sum
// into the new direction. Far enough uphill the stick stops pushing.
void Tumbix::SetControllerVelocitySpin(const InGameControllerInput& joypad, float speed,
                                       const TumbixHandlingParams& handling) {
    const Vector3 stick = joypad.InputDirection();
    if (_distanceTravelledUpHill < handling.DistanceAllowedToTravelUpHill) {
        SetVelocity(_velocity + stick * speed);
    }
    SpinAxis = stick.SqrLength() > 0 ? Vector3::Cross(stick, Vector3::Down) : Vector3::Right;
}

// ---- edges and moving --------------------------------------------------------------------

void Tumbix::KeepWithinBounds(float limit, float dt) {
    if (limit <= 0) {
        return;
    }
    const float x = GetTransform().Position().x;
    const float nextX = x + _velocity.x * dt;
    // Only a ball moving towards an edge hits it; one resting on the limit stays put.
    if (_velocity.x < 0 && nextX <= -limit) {
        HitEdge(-limit);
    } else if (_velocity.x > 0 && nextX >= limit) {
        HitEdge(limit);
    } else if (_velocity.x == 0 && std::abs(x) > limit) {
        Vector3 position = GetTransform().Position();
        position.x = x < 0 ? -limit : limit;
        GetTransform().SetPosition(position);
    }
}

void Tumbix::HitEdge(float x) {
    Vector3 position = GetTransform().Position();
    position.x = x;
    GetTransform().SetPosition(position);
    LeaveGouge();
    SetVelocity({-_velocity.x, _velocity.y, _velocity.z});
    PlayBounceAudio(nullptr);
    if (RunState() == InGameController::State::RollingTop) {
        if (CurrentRunStats* stats = CurrentRunStats::Instance()) {
            stats->ObstacleBounced("Gutter");
        }
    }
}

void Tumbix::Move(float dt) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + _velocity * dt);
    float revolutionsPerSecond = 0;
    if (_spinSpeedOverrideSet) {
        revolutionsPerSecond = _spinSpeedOverride;
        _spinSpeedOverrideSet = false;
    } else if (_radiusMeters > MinLength) {
        revolutionsPerSecond = _speed / (_radiusMeters * 2 * engine::PI);
    }
    const float degrees = revolutionsPerSecond * 360 * dt;
    if (degrees != 0 && std::isfinite(degrees)) {
        transform.Rotate(SpinAxis, degrees, engine::Space::World);
    }
}

// The monster's bounce steers the ball until it reports done; a monster gone ends it too.
void Tumbix::UpdatePhysicsBounced(float dt) {
    ObstacleMould* obstacle = BounceObstacle.Get();
    if (obstacle != nullptr && obstacle->UpdateBounce(*this)) {
        BounceObstacle.Reset();
    }
    Move(dt);
    if (BounceObstacle.Get() == nullptr) {
        SetState(State::HillRolling);
    }
}

// ---- the flick ---------------------------------------------------------------------------

// A press starts a flick; the next release ends it, measured as a swipe up the screen or, from
// a joypad, by how soon it came after the last one.
void Tumbix::CheckForFlick() {
    if (!RunCanFlick()) {
        return;
    }
    if (!_doingFlickAction) {
        if (_flickStarted) {
            _flickStartScreenPos = SquelboInput::CursorScreenPosition();
            _flickStartTime = engine::Time::Now();
            _doingFlickAction = true;
        }
        return;
    }
    if (!_flickEnded) {
        return;
    }
    _doingFlickAction = false;
    if (InGameControllerInput* joypad = AvailableJoypad(); joypad != nullptr && joypad->FlickTriggeredByJoypad) {
        joypad->FlickTriggeredByJoypad = false;
        DoFlick(1 - joypad->FlickDeltaNormalised());
        return;
    }
    const Vector3 cursor = SquelboInput::CursorScreenPosition();
    if (cursor.y < _flickStartScreenPos.y) {
        return;
    }
    float speed = _flickEndSpeed;
    if (speed < 0) {
        const float elapsed = engine::Time::Now() - _flickStartTime;
        if (elapsed <= 0) {
            return;
        }
        const float reported = engine::Application::ScreenDpi();
        const float dpi = reported > 0 ? reported : FallbackDotsPerInch;
        speed = Vector3::Distance(cursor, _flickStartScreenPos) / dpi / elapsed;
    }
    DoFlick(speed / Handling().FlickMaxSpeedInchesPerSec);
}

void Tumbix::DoFlick(float power) {
    const TumbixHandlingParams& handling = Handling();
    const float normalised = engine::Clamp(power, 0.0f, 1.0f);
    const float boost = handling.FlickMinBoost + normalised * (handling.FlickMaxBoost - handling.FlickMinBoost);
    if (_flickSpeedBoost < boost) {
        _flickSpeedBoost = boost;
        _flickBoostNormalised = normalised;
        if (SaveData* save = SaveData::Instance()) {
            save->Progress.HasFlicked.Set = true;
        }
    }
    const std::size_t size = static_cast<std::size_t>(SizeClass());
    const auto pick = [size](const auto& options) { return options.size() > size ? options[size].Get() : nullptr; };
    // The grade follows the run's best flick, not this one.
    FlickAudio grade = FlickAudio::Weak;
    engine::ParticleEffect* flick = pick(FlickParticleWeakOptions);
    engine::ParticleEffect* trail = pick(FlyingParticleWeakOptions);
    if (_flickBoostNormalised > handling.MinFlickPowerNormalisedForSpecialFX) {
        grade = FlickAudio::Strong;
        flick = pick(FlickParticleStrongOptions);
        trail = pick(FlyingParticleStrongOptions);
        if (engine::Object* flame = _flyingFlameEffect.Get()) {
            flame->SetActive(false);
        }
        _flyingFlameEffect = pick(FlyingFlameEffectOptions);
    } else if (_flickBoostNormalised > handling.MinFlickPowerNormalisedForMediumFX) {
        grade = FlickAudio::Medium;
        flick = pick(FlickParticleMediumOptions);
        trail = pick(FlyingParticleMediumOptions);
    }
    NewFlickEvent.Raise(grade);
    _flickParticles = flick;
    if (_flyingParticles.Get() != trail) {
        if (engine::ParticleEffect* current = _flyingParticles.Get()) {
            current->Stop();
        }
        _flyingParticles = trail;
    }
    if (flick != nullptr) {
        flick->Play();
    }
    if (trail != nullptr) {
        trail->Play();
    }
    if (engine::Object* flame = _flyingFlameEffect.Get()) {
        flame->SetActive(true);
    }
}

int Tumbix::SizeClass() const {
    const TumbixHandlingParams& handling = Handling();
    const float grown = (_radiusScale - handling.OriginalRadiusScale) / (handling.MaxRadiusScale - handling.OriginalRadiusScale);
    return grown > LargeSizeShare ? 2 : grown > MediumSizeShare ? 1 : 0;
}

// The streaks are drawn in the effect's own plane, which the spinning ball would turn away.
void Tumbix::FaceFlickEffectToCamera() const {
    engine::ParticleEffect* effect = _flickParticles.Get();
    const engine::Camera* camera = effect == nullptr ? nullptr : engine::Camera::Main();
    if (camera != nullptr) {
        effect->GetTransform().LookAt(camera->GetTransform().Position());
    }
}

// ---- the final moments and the flight ----------------------------------------------------

void Tumbix::UpdatePhysicsFinalMoments(float dt) {
    const CurrentHill* hill = CurrentHill::Instance();
    if (hill == nullptr || !hill->ProgressIsBeyondGougeCap(Progress())) {
        UpdatePhysicsHillRolling(dt);
        return;
    }
    HeadForBoss(Handling(), dt);
    FaceFlickEffectToCamera();
}

// Past the gouge cap nothing steers: the ball runs at the boss, fast enough to strike it.
void Tumbix::HeadForBoss(const TumbixHandlingParams& handling, float dt) {
    const Vector3 position = GetTransform().Position();
    const engine::Object* boss = BossMonster::HitTransform();
    const Vector3 target = boss == nullptr ? position : boss->GetTransform().Position();
    const Vector3 direction = (target - position + Vector3::Forward).Normalized();
    float speed = _speed;
    if (speed < handling.MinHitMonsterSpeed) {
        speed += HitMonsterAcceleration * dt;
    }
    SetVelocity(direction * speed);
    Move(dt);
}

void Tumbix::UpdatePhysicsFlying(float dt) {
    const float time = _timeInState;
    // A flight nobody planned has no arc: the ball waits where it is for its landing.
    if (Flight.Planned()) {
        const float share = Flight.GetFlightProgressAtTime(time);
        // The trail lasts for the flick's share of the flight.
        if (share > _flickBoostNormalised) {
            StopFlightTrailAndFlame();
        }
        const float height = Flight.GetHeightATTime(time);
        const float distance = height >= 0 ? Flight.FlightDistance * std::min(share, 1.0f) : Flight.FlightDistance;
        engine::Transform& transform = GetTransform();
        const Vector3 before = transform.Position();
        const Vector3 after{before.x, height, Flight.StartDistance + distance};
        transform.SetPosition(after);
        SetVelocity({0, (after.y - before.y) / dt, (after.z - before.z) / dt});
        transform.Rotate(Vector3::Left, Handling().BounceSpinRPS * 360 * dt, engine::Space::World);
    }
    const float delay = BossMonster::FinishedShowingDeathSequence() ? LandingDelayAfterBossDied : LandingDelayWhileBossDies;
    if (time >= Flight.TotalTime + delay) {
        Land();
    }
}

void Tumbix::Land() {
    SetState(State::Landed);
    StopFlightTrailAndFlame();
    engine::Time::SetTimeScale(1);
}

void Tumbix::StopFlightTrailAndFlame() {
    if (engine::ParticleEffect* trail = _flyingParticles.Get()) {
        trail->Stop();
    }
    if (engine::Object* flame = _flyingFlameEffect.Get()) {
        flame->SetActive(false);
    }
}

float Tumbix::PrizeBoardBulletTime(float ballZ, float stickZ) {
    const float slowest = stickZ - 2;
    float scale = 1;
    if (ballZ < slowest) {
        scale = std::abs((slowest - ballZ) * 0.9f / 100 + 0.1f);
    } else if (ballZ > slowest + 2) {
        scale = std::abs((ballZ - slowest) * 0.8f / 100 + 0.2f);
    }
    return std::min(scale, 1.0f);
}

// A number gone wrong would otherwise reach the camera, the spawners and the avalanche for the
// rest of the run: the ball stops at its last sound position.
void Tumbix::GuardAgainstNonFinite() {
    engine::Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const bool positionFinite = IsFinite(position);
    if (positionFinite && std::isfinite(_speed) && IsFinite(_velocity)) {
        _lastFinitePosition = position;
        return;
    }
    if (!_reportedNonFinite) {
        _reportedNonFinite = true;
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "Tumbix: the ball's speed, velocity or position is not a finite number; it stops",
                                         GetObject().Name());
    }
    SetVelocity(Vector3::Zero);
    if (!positionFinite) {
        transform.SetPosition(_lastFinitePosition);
    }
}

// ---- gouges ------------------------------------------------------------------------------

void Tumbix::EnterGougeSection(GougeSectionCollider& section, bool allowUphillStart) {
    const GougeSectionCollider* last = _lastHitGougeSection.Get();
    _lastHitGougeSection = &section;
    // A neighbour of the section the ball is in keeps it on the spline it rides.
    if (last != nullptr && last->Touches(&section)) {
        return;
    }
    const GougeSpline* riding = SplineWalker.Spline();
    const GougeSpline* offered = section.Spline.get();
    // A newer gouge wins a tie.
    if (offered == nullptr || offered == riding || (riding != nullptr && offered->Order < riding->Order)) {
        return;
    }
    SplineWalker.StartNewSpline(&section, allowUphillStart);
    _distanceTravelledUpHill = 0;
    _inGouge = true;
    RestartRollingSound();
}

bool Tumbix::AwaitsMoreGouge() const {
    const GougeSpline* riding = SplineWalker.Spline();
    const Gouge* drawn = GougeInput::CurrentGouge();
    if (riding == nullptr || drawn == nullptr || drawn->Spline().get() != riding) {
        return false;
    }
    const Vector3 past = GetTransform().Position() - riding->EndPos();
    return std::hypot(past.x, past.z) <= GougeSpline::MinLengthBetweenPoints;
}

void Tumbix::NewGougeStarted(const Gouge& gouge) {
    const PowerUpManager* powerUps = PowerUps();
    if (powerUps != nullptr && powerUps->SplatFingerIsOn) {
        return;
    }
    if (GougeSectionCollider* first = gouge.GetFirstCollider()) {
        EnterGougeSection(*first, true);
    }
}

void Tumbix::LeaveGougeSpline(const GougeSpline& spline) {
    if (SplineWalker.Spline() == &spline) {
        LeaveGouge();
    }
}

void Tumbix::LeaveGouge() {
    _inGouge = false;
    SplineWalker.StartNewSpline(nullptr, false);
    _distanceTravelledUpHill = 0;
    PauseRollingSound();
}

// ---- monsters and clay -------------------------------------------------------------------

void Tumbix::HitObstacle(ObstacleMould& obstacle) {
    // A monster without a definition is never spawned.
    const ObstacleDefinition* definition = obstacle.Definition;
    if (_state != State::HillRolling || definition == nullptr) {
        return;
    }
    if (CanSquashObstacle(obstacle)) {
        SquashObstacle(obstacle, false);
        return;
    }
    // The monster is bounced (and stops touching) before the ball is deflected off it.
    obstacle.OnBounce();
    DoBounce(&obstacle);
    if (definition->BounceLosesClay) {
        LoseClayFromBounce(-1);
    }
    CurrentGameMode::GameModeState().OnObstacleBounce(obstacle);
    if (CurrentRunStats* stats = CurrentRunStats::Instance()) {
        stats->ObstacleBounced(definition->StatName());
    }
}

bool Tumbix::CanSquashObstacle(const ObstacleMould& obstacle) const {
    return CurrentGameMode::GameModeState().CanSquashObstacle(*this, obstacle);
}

void Tumbix::SquashObstacle(ObstacleMould& obstacle, bool isSplatFinger) {
    const ObstacleDefinition* definition = obstacle.Definition;
    if (definition == nullptr) {
        return;
    }
    obstacle.OnSquashed();
    CurrentRunStats* stats = CurrentRunStats::Instance();
    const ObstacleType type = obstacle.Type();
    if (type == ObstacleType::PowerUp) {
        if (PowerUpManager* powerUps = PowerUps()) {
            powerUps->ActivateRandomPowerup();
        }
        if (stats != nullptr) {
            stats->OnPoweUpCollected();
        }
        return;
    }
    CurrentGameMode::GameModeState().OnObstacleSquash(obstacle);
    if (isSplatFinger || stats == nullptr) {
        return;
    }
    const bool coloured = type == ObstacleType::Creature || type == ObstacleType::Rascal;
    const PowerUpManager* powerUps = PowerUps();
    stats->ObstacleSquashed(definition->StatName(), coloured ? obstacle.ColourIndex : GameStats::NoColour,
                            powerUps != nullptr && powerUps->FlameIsOn, powerUps != nullptr && powerUps->SquashIsOn);
}

void Tumbix::GetClayFromObstacle(ObstacleMould& obstacle) {
    ClayData clay = obstacle.ClayCollectedWhenSquashed();
    const HillDefinition* hill = CurrentDefinition();
    if (obstacle.Type() == ObstacleType::Rascal && hill != nullptr) {
        clay.Amount *= static_cast<float>(hill->RascalMultiplier);
    }
    const float amount = GiveClay(clay, true);
    // The icon may land after the ball is gone (a return to the world map).
    const engine::Ref<Tumbix> self(this);
    const FlyingGUIController::AddAmountHandler arrived = [self](int landed) {
        if (Tumbix* ball = self.Get()) {
            ball->AddDisplayClay(landed);
        }
    };
    if (FlyingGUIController* screen = FlyingGUIController::Instance()) {
        screen->SpawnSquashedAmountIcon(engine::TruncToInt(amount), obstacle.Colour, arrived);
    } else {
        // No counter to fly to: it shows the clay at once.
        arrived(engine::TruncToInt(amount));
    }
    if (SquashMarkController* marks = _squashMarker.Get()) {
        marks->AddMark(GetTransform().Rotation(), obstacle);
    }
}

void Tumbix::GetClayInstantly(const ClayData& clay) {
    AddDisplayClay(engine::TruncToInt(GiveClay(clay, false)));
}

float Tumbix::GiveClay(ClayData clay, bool allowMultiplier) {
    const PowerUpManager* powerUps = PowerUps();
    if (allowMultiplier && powerUps != nullptr) {
        clay = powerUps->GiveClay(clay);
    }
    SetSize(_size + clay.Amount);
    ClayCollected.AddSingleColour(clay);
    return clay.Amount;
}

// The size drops by the whole loss while only colour-0 clay is taken, and never below 0.
void Tumbix::LoseClayFromBounce(float amount) {
    if (CurrentGameMode::Type() == GameModeType::MonsterLove) {
        return;
    }
    if (amount == -1) {
        amount = ClayCollected.Amount(CollectableClayIndex) * Handling().PercentLostPerBounce * 0.01f;
        if (const PowerUpManager* powerUps = PowerUps()) {
            amount = powerUps->LoseClay(amount);
        }
    }
    const float lost = std::max(amount, 1.0f);
    SetSize(_size - lost);
    SquashMarkController* marks = _squashMarker.Get();
    if (const SquashMark* mark = marks == nullptr ? nullptr : marks->LoseTopLayer()) {
        if (engine::Object* particles = _bounceParticle.Get()) {
            PlayBounceParticles(*particles, GetTransform().Position(), mark->Colour());
        }
    }
    const float before = ClayCollected.Amount(CollectableClayIndex);
    ClayCollected.Subtract(CollectableClayIndex, lost);
    ClayCollectedDisplayAmount = engine::TruncToInt(std::max(static_cast<float>(ClayCollectedDisplayAmount) - lost, 0.0f));
    ClayBouncedOffEvent.Raise(lost, before);
}

void Tumbix::DoBounce(ObstacleMould* obstacle) {
    _momentumSpeedBoost = (1 - Handling().MomentumBounceLoss) * (_momentumSpeedBoost - 1) + 1;
    PlayBounceAudio(obstacle);
    LeaveGouge();
    if (obstacle == nullptr) {
        SetVelocity(Vector3::Back * _speed);
        return;
    }
    BounceObstacle = obstacle;
    obstacle->StartBounce(*this);
    SetState(State::Bounced);
}

// ---- sounds ------------------------------------------------------------------------------

// The old loop is stopped, not paused: each play starts a new one, and a paused loop would be
// kept for ever, one more with every gouge caught.
void Tumbix::RestartRollingSound() const {
    PostSfx(AudioEventTumbixRoll, engine::AudioAction::Stop);
    PostSfx(AudioEventTumbixRoll, engine::AudioAction::SetSwitch,
            SwitchFor(RollSwitches, GetAudioSizeFromClaySizeTumbix(_size)));
    PostSfx(AudioEventTumbixRoll, engine::AudioAction::Play);
}

void Tumbix::PauseRollingSound() { PostSfx(AudioEventTumbixRoll, engine::AudioAction::Pause); }

// A monster's own bounce sound, else the shared one by its size; without a monster the bounce
// sounds as off a large one.
void Tumbix::PlayBounceAudio(const ObstacleMould* obstacle) {
    const ObstacleDefinition* definition = obstacle == nullptr ? nullptr : obstacle->Definition;
    if (definition != nullptr && !definition->BounceAudioEvent.empty()) {
        PostSfx(definition->BounceAudioEvent, engine::AudioAction::Play);
        return;
    }
    const SizeForAudio size = obstacle == nullptr ? SizeForAudio::Large : GetAudioSizeFromClaySizeObstacle(obstacle->Size());
    PostSfx(AudioEventObstacleBounce, engine::AudioAction::SetSwitch, SwitchFor(BounceSwitches, size));
    PostSfx(AudioEventObstacleBounce, engine::AudioAction::Play);
}

void Tumbix::PlaySquashAudio(ObstacleMould& obstacle) {
    if (!obstacle.PlayBespokeSquashAudio()) {
        PostSfx(AudioEventObstacleSquash, engine::AudioAction::SetSwitch,
                SwitchFor(SquashSwitches, GetAudioSizeFromClaySizeObstacle(obstacle.Size())));
        PostSfx(AudioEventObstacleSquash, engine::AudioAction::Play);
    }
    PostSfx(AudioEventTumbixSquash, engine::AudioAction::Play);
}

Tumbix::SizeForAudio Tumbix::GetAudioSizeFromClaySizeTumbix(float size) {
    return size <= SmallSizeForAudio           ? SizeForAudio::Small
           : size <= MediumTumbixSizeForAudio ? SizeForAudio::Medium
                                              : SizeForAudio::Large;
}

Tumbix::SizeForAudio Tumbix::GetAudioSizeFromClaySizeObstacle(float size) {
    return size <= SmallSizeForAudio             ? SizeForAudio::Small
           : size <= MediumObstacleSizeForAudio ? SizeForAudio::Medium
                                                : SizeForAudio::Large;
}

// ---- state -------------------------------------------------------------------------------

void Tumbix::SetState(State state) {
    _state = state;
    _timeInState = 0;
}

void Tumbix::OnRunStateChanged(InGameController::State runState) {
    switch (runState) {
    case InGameController::State::RollingFinalMoments:
        Flight.CalculateForClayAndFlick(ClayCollected.Amount(CollectableClayIndex), _flickBoostNormalised, Handling(),
                                        BossMonster::ProgressToStartFlying);
        SetState(State::FinalMomentsRolling);
        break;
    case InGameController::State::Flying:
        SetState(State::Flying);
        UpdatePhysicsFlying(engine::Time::FixedDeltaTime());
        break;
    case InGameController::State::ConsumedByAvalanche:
        SetVelocity(Vector3::Zero);
        SetState(State::ConsumedByAvalanche);
        SweepUnder();
        break;
    default: break;
    }
}

// The avalanche's front is at the ball as it catches it, so the rubble covers the ball as it goes
// under; it stays buried, shadow and all, while the rubble rolls on up the screen.
void Tumbix::SweepUnder() {
    engine::Transform& transform = GetTransform();
    const Vector3 at = transform.Position();
    transform.SetPosition({at.x, -(2 * _radiusMeters + BuriedBelowGround), at.z});
    SetInstantiatedObjectsActive(false);
}

void Tumbix::ResetForRun() {
    SetState(State::NotStarted);
    GetTransform().SetPosition(_startPos);
    _lastFinitePosition = _startPos;
    _reportedNonFinite = false;
    SetVelocity(Vector3::Zero);
    _lastHitGougeSection.Reset();
    _gougeSpeedBoost = 1;
    LeaveGouge();
    // Whatever its stage, so that no jacket arrives in the next run; before the size is reset,
    // whose radius then stands.
    DiscardJacket();
    if (CurrentGameMode::Type() == GameModeType::MonsterLove) {
        SetSizeToFirstZoomLevel();
    } else {
        ResetToStartSize();
    }
    if (ClayCollected.AllClayColours.empty()) {
        ClayCollected = ClayCollection(ColourDatabase::NumCollectableColours());
    } else {
        ClayCollected.Clear();
    }
    ClayCollectedDisplayAmount = 0;
    _joypadSpeedBoost = 1;
    // The run starts without the swell of its reset size.
    _growAnimTimer = std::numeric_limits<float>::max();
    _momentumSpeedBoost = 1;
    _flickSpeedBoost = 1;
    _doingFlickAction = false;
    _flickStartTime = 0;
    _flickBoostNormalised = 0;
    _flickStartScreenPos = Vector3::Zero;
    PowerPlayActive = false;
    SetInstantiatedObjectsActive(true);
    if (SquashMarkController* marks = _squashMarker.Get()) {
        marks->ResetAllSquashMarks();
    }
    if (PowerUpManager* powerUps = PowerUps()) {
        powerUps->StartRun();
    }
    TurnOffAllFlickEffects();
    _maxProgress = 0;
    if (InGameControllerInput* joypad = AvailableJoypad()) {
        joypad->Reset();
    }
}

void Tumbix::StartRun() { SetState(State::HillRolling); }

// ---- properties --------------------------------------------------------------------------

float Tumbix::Progress() const { return GetObject().GetTransform().Position().z; }

float Tumbix::MaxProgress() {
    _maxProgress = std::max(_maxProgress, Progress());
    return _maxProgress;
}

float Tumbix::ProgressSafe() { return Instance() == nullptr ? 0.0f : Instance()->Progress(); }

Vector3 Tumbix::Position() { return Instance() == nullptr ? Vector3{} : Instance()->GetObject().GetTransform().Position(); }

void Tumbix::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    _speed = velocity.Length();
    _direction = _speed > 0 ? velocity / _speed : Vector3::Forward;
}

void Tumbix::SetSpinSpeedOverride(float revolutionsPerSecond) {
    _spinSpeedOverride = revolutionsPerSecond;
    _spinSpeedOverrideSet = true;
}

float Tumbix::RadiusGained() const { return _radiusScale - Handling().OriginalRadiusScale; }

float Tumbix::MaxSpeedForCurrentRadius() const {
    const TumbixHandlingParams& handling = Handling();
    return handling.BaseMaxSpeed + (_radiusScale - handling.OriginalRadiusScale) * handling.MaxSpeedPerRadius();
}

float Tumbix::MaxSpeedForMonsterLove() { return Handling().MonsterLoveSpeedForProgress(MaxProgress()); }

float Tumbix::NormalisedSpeedForMonsterLove() { return Handling().MonsterLoveNormalisedSpeed(MaxProgress()); }

float Tumbix::WidthLimit() const {
    const HillDefinition* hill = CurrentDefinition();
    return WidthLimit(hill, hill == nullptr ? DefaultHandling() : hill->TumbixHandlingParams);
}

float Tumbix::WidthLimit(const HillDefinition* hill, const TumbixHandlingParams& handling) const {
    const float halfWidth = hill == nullptr ? 0.0f : hill->HillHalfWidth;
    return halfWidth - _radiusMeters * handling.RadiusRatio_TouchingCurb;
}

void Tumbix::SetSize(float size) {
    _size = std::max(size, Handling().StartSize);
    SetRadius();
    NewTumbixSize.Raise(_size);
}

void Tumbix::SetRadius() {
    const TumbixHandlingParams& handling = Handling();
    const float scale = handling.GetRadiusScaleForSize(_size);
    if (scale >= _radiusScale) {
        _growAnimTimer = 0;
        _growAnimDuration = GrowAnimDuration;
        _growAnimMaxRadius = _radiusScale + std::min(scale - _radiusScale, 0.1f) * GrowAnimRadiusScale;
    }
    _radiusScale = scale;
    GetTransform().SetLocalScale(Vector3::One * _radiusScale);
    _radiusMeters = _radiusScale * handling.ModelRadiusMeters;
}

void Tumbix::ResetToStartSize() { SetSize(Handling().StartSize); }

// A MonsterLove ball starts as big as the nearest zoom level holds.
void Tumbix::SetSizeToFirstZoomLevel() {
    const ZoomLevel* zoom = ZoomLevel::Instance();
    if (zoom == nullptr || zoom->MaxRadiusPerZoom.empty()) {
        ResetToStartSize();
        return;
    }
    SetSize(Handling().SizeAtRadiusMeters(zoom->MaxRadiusPerZoom.front()));
}

// Swells from the radius to the peak and back within the duration; pulsing, it keeps swelling.
void Tumbix::UpdateGrowAnim(float dt) {
    if (!_pulsing && _growAnimTimer > _growAnimDuration) {
        return;
    }
    _growAnimTimer += dt;
    float t = _growAnimTimer / _growAnimDuration;
    if (!_pulsing) {
        t = engine::Clamp(t, 0.0f, 1.0f);
    }
    const float swell = engine::Clamp(std::abs(std::sin(t * engine::PI)), 0.0f, 1.0f);
    GetTransform().SetLocalScale(Vector3::One * (_radiusScale + (_growAnimMaxRadius - _radiusScale) * swell));
}

void Tumbix::Pulse() {
    _growAnimTimer = 0;
    _growAnimDuration = GrowAnimDurationPulse;
    _growAnimMaxRadius = 1.5f * _radiusScale;
}

void Tumbix::StartPulsing() {
    _pulsing = true;
    Pulse();
}

void Tumbix::StopPulsing() {
    _pulsing = false;
    SetRadius();
}

void Tumbix::SetHeight(float height) {
    _heightOffGround = height;
    engine::Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    position.y = _radiusMeters + height;
    transform.SetPosition(position);
}

int Tumbix::FlightProgress() const { return engine::FloorToInt(Progress() - Flight.StartDistance); }

int Tumbix::DistanceToFly() const { return engine::FloorToInt(Flight.DistanceToFly()); }

PowerUpManager* Tumbix::PowerUps() const { return _powerUpManager.Get(); }

// ---- the game around the ball ------------------------------------------------------------

bool Tumbix::InBottomGougeBoostZone() const {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr && hill->ProgressIsBeyondGougeBoostZone(Progress());
}

// Keys alone never steer: a joypad must be connected, and its driver still on the ball.
InGameControllerInput* Tumbix::AvailableJoypad() const {
    return SquelboInput::JoystickConnected() ? _inGameControllerInput.Get() : nullptr;
}

// ---- effects -----------------------------------------------------------------------------

void Tumbix::CheckEffectArrays() {
    const auto check = [this](auto& effects, const char* field) {
        if (!effects.empty() && effects.size() != FlickTumbixSizes) {
            engine::Logger::Instance().Write(engine::LogLevel::Error,
                                             std::string("Tumbix: ") + field + " needs one effect per ball size (3), has " +
                                                 std::to_string(effects.size()) + "; none are used",
                                             GetObject().Name());
            effects.clear();
        }
    };
    check(FlickParticleWeakOptions, "_FlickParticleWeakOptions");
    check(FlickParticleMediumOptions, "_FlickParticleMediumOptions");
    check(FlickParticleStrongOptions, "_FlickParticleStrongOptions");
    check(FlyingParticleWeakOptions, "_FlyingParticleWeakOptions");
    check(FlyingParticleMediumOptions, "_FlyingParticleMediumOptions");
    check(FlyingParticleStrongOptions, "_FlyingParticleStrongOptions");
    check(FlyingFlameEffectOptions, "_FlyingFlameEffectOptions");
}

// The flames stay beside the ball, not on it, so that they do not turn with it.
void Tumbix::TurnOffAllFlickEffects() {
    for (const auto* effects : {&FlickParticleWeakOptions, &FlickParticleMediumOptions, &FlickParticleStrongOptions,
                                &FlyingParticleWeakOptions, &FlyingParticleMediumOptions, &FlyingParticleStrongOptions}) {
        for (const engine::Ref<engine::ParticleEffect>& effect : *effects) {
            if (effect) {
                effect->Stop();
            }
        }
    }
    for (const engine::Ref<engine::Object>& flame : FlyingFlameEffectOptions) {
        if (flame) {
            flame->SetActive(false);
            flame->SetParent(GetObject().Parent());
        }
    }
    _flickParticles.Reset();
    _flyingParticles.Reset();
    _flyingFlameEffect.Reset();
}

void Tumbix::SetInstantiatedObjectsActive(bool active) {
    for (const engine::Ref<engine::Object>& made : {_shadow, _bounceParticle}) {
        if (made) {
            made->SetActive(active);
        }
    }
}

// ---- the clay jacket ---------------------------------------------------------------------

void Tumbix::DoJacket() {
    if (_jacketOn) {
        RemoveJacket();
    }
    if (_jacket) {
        // One is still on its way: it arrives as it is.
        return;
    }
    if (JacketTemplate == nullptr || JacketTemplate->Root() == nullptr) {
        if (!_reportedNoJacket) {
            engine::LogError(engine::Format("Tumbix on {0} has no _JacketTemplate: the clay jacket never arrives",
                                            GetObject().Name()));
            _reportedNoJacket = true;
        }
        return;
    }
    _jacket = engine::World::Current().Clone(*JacketTemplate->Root());
    _jacketAnimation = _jacket->GetComponent<engine::Animation>();
    _jacketExists = true;
    _jacketComing = true;
    FollowWithJacket();
}

void Tumbix::UpdateJacket() {
    if (!_jacketExists || !_jacketComing) {
        return;
    }
    engine::Animation* animation = _jacketAnimation.Get();
    if (animation == nullptr || !animation->IsPlaying()) {
        JacketArrives();
        return;
    }
    FollowWithJacket();
}

void Tumbix::JacketArrives() {
    engine::Object* jacket = _jacket.Get();
    if (jacket == nullptr) {
        DiscardJacket();
        return;
    }
    jacket->SetParent(&GetObject(), false);
    jacket->GetTransform().SetLocalPosition(Vector3::Zero);
    jacket->GetTransform().SetLocalScale(Vector3::One);
    jacket->GetTransform().SetLocalRotation(engine::Quaternion::Identity);
    SetModelShown(false);
    _jacketComing = false;
    _jacketOn = true;
    // The marks lie under the new coat of clay.
    if (SquashMarkController* marks = _squashMarker.Get()) {
        marks->ResetAllSquashMarks();
    }
    CurrentGameMode::GameModeState().GiveClayBoost(*this);
}

// On its way the jacket keeps to the ball's roll about x alone and is already the size the
// ball will be with its clay.
void Tumbix::FollowWithJacket() {
    engine::Object* jacket = _jacket.Get();
    if (jacket == nullptr) {
        return;
    }
    engine::Transform& transform = jacket->GetTransform();
    transform.SetPosition(GetTransform().Position());
    const float roll = std::fmod(std::fmod(GetTransform().EulerAngles().x, 360.0f) + 360.0f, 360.0f);
    transform.SetRotation(engine::Quaternion::Euler({roll, 0, 0}));
    PowerupDatabase* powerups = PowerupDatabase::Instance();
    const float clay = powerups == nullptr ? 0.0f : powerups->GetJacketClay(_size).Amount;
    transform.SetLocalScale(Vector3::One * Handling().GetRadiusScaleForSize(_size + clay));
}

// A jacket still on its way stays: only a jacket that is on comes off.
void Tumbix::RemoveJacket() {
    if (_jacketOn) {
        DiscardJacket();
    }
}

void Tumbix::DiscardJacket() {
    if (!_jacketExists && !_jacket) {
        return;
    }
    engine::World::Current().Destroy(_jacket);
    _jacket.Reset();
    _jacketAnimation.Reset();
    SetModelShown(true);
    _jacketOn = false;
    _jacketExists = false;
    _jacketComing = false;
    SetRadius();
}

void Tumbix::SetModelShown(bool shown) {
    engine::Object* model = TumbixModel.Get();
    engine::Renderer* renderer = model == nullptr ? nullptr : model->GetComponent<engine::Renderer>();
    if (renderer != nullptr) {
        renderer->SetEnabled(shown);
    }
}

} // namespace squelbo
