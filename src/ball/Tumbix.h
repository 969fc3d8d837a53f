#pragma once

#include "audio/FlickAudio.h"
#include "ball/FlightData.h"
#include "content/ClayCollection.h"
#include "content/ClayData.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSplineWalker.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEffect.h"

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
}

namespace squelbo {

class Gouge;
class GameModeState;
class GougeSpline;
class HillDefinition;
class InGameControllerInput;
class ObstacleMould;
class PowerUpManager;
class SquashMarkController;
struct TumbixHandlingParams;

// The player's ball. It latches the frame's flick input, rolls down the hill in the fixed step
// under the game mode's cap and its boosts, rides gouges, keeps within the hill's edges and
// reports where it is. It grows with the clay of the monsters it squashes and bounces off the
// rest, losing clay to some. Near the bottom an upward swipe flicks it faster; in the final
// moments it heads for the boss, and struck it flies its planned arc and lands.
class Tumbix final : public engine::Component {
public:
    enum class State {
        NotStarted = 0,
        HillRolling = 1,
        Bounced = 2,
        FinalMomentsRolling = 3,
        Flying = 4,
        Landed = 5,
        ConsumedByAvalanche = 6,
    };

    enum class SizeForAudio { NotSet = -1, Small = 0, Medium = 1, Large = 2 };

    static constexpr std::string_view AudioEventObstacleBounce = "BounceObstacle";
    static constexpr std::string_view AudioEventTumbixSquash = "SquashTumbix";
    static constexpr std::string_view AudioEventObstacleSquash = "SquashObstacle";
    static constexpr std::string_view AudioEventTumbixRoll = "TumbixRoll";
    // The flick and flight effects come in one per ball size class.
    static constexpr std::size_t FlickTumbixSizes = 3;
    // A growth swells the ball for a moment, a pulse for longer; a growth of 0.1 scale or more
    // swells it by 1.2 scale at the peak.
    static constexpr float GrowAnimDuration = 0.15f;
    static constexpr float GrowAnimDurationPulse = 0.25f;
    static constexpr float GrowAnimRadiusScale = 12;

    // Clay lost, and the colour-0 clay held before the loss.
    static inline engine::Event<float, float> ClayBouncedOffEvent;
    static inline engine::Event<float> NewTumbixSize;
    // Raised by every flick with the grade of the run's best flick.
    static inline engine::Event<FlickAudio> NewFlickEvent;

    // Size classes of the sounds, bounds inclusive: the ball's up to 10 and 100, a monster's
    // up to 10 and 75.
    static SizeForAudio GetAudioSizeFromClaySizeTumbix(float size);
    static SizeForAudio GetAudioSizeFromClaySizeObstacle(float size);

    static Tumbix* Instance() { return _instance.Get(); }
    // The current hill's tuning of the ball, or the defaults while no hill is known.
    static const TumbixHandlingParams& Handling();

    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    // Metres down the hill: the ball's world z.
    float Progress() const;
    // The furthest progress this run; reading it catches up with the current progress.
    float MaxProgress();
    static float ProgressSafe();
    static engine::Vector3 Position();

    const engine::Vector3& Velocity() const { return _velocity; }
    // Every change of velocity goes through here, so speed and direction always match it.
    void SetVelocity(const engine::Vector3& velocity);
    float Speed() const { return _speed; }
    // Unit direction of travel; forward while the ball stands still.
    const engine::Vector3& Direction() const { return _direction; }
    float DownhillSpeed() const { return _velocity.z; }
    // The speed factors on the cap: downhill momentum, the gouge, the joypad's boost.
    float MomentumSpeedBoost() const { return _momentumSpeedBoost; }
    float GougeSpeedBoost() const { return _gougeSpeedBoost; }
    float JoypadSpeedBoost() const { return _joypadSpeedBoost; }
    // Spin rate, in revolutions per second, for the next move only.
    void SetSpinSpeedOverride(float revolutionsPerSecond);

    float RadiusScale() const { return _radiusScale; }
    float RadiusMeters() const { return _radiusMeters; }
    float RadiusGained() const;
    float MaxSpeedForCurrentRadius() const;
    float MaxSpeedForMonsterLove();
    float NormalisedSpeedForMonsterLove();
    // The largest |x| of the ball's centre: the hill's half width less the share of the ball
    // that may pass the curb. At 0 or below the hill has no edge for this ball.
    float WidthLimit() const;

    float Size() const { return _size; }
    // Never below the hill's start size; the radius follows.
    void SetSize(float size);
    // Follows the size through the hill's size-to-radius law, swelling for a moment on a growth.
    void SetRadius();
    void ResetScale() { SetRadius(); }
    void ResetToStartSize();
    void SetSizeToFirstZoomLevel();
    // Lifts the ball's bottom this far above the ground.
    void SetHeight(float height);
    void StickToHill() { SetHeight(0); }
    float HeightOffGround() const { return _heightOffGround; }

    // One swell of half as big again; the smart bomb's.
    void Pulse();
    void StartPulsing();
    void StopPulsing();

    PowerUpManager* PowerUps() const;

    // The clay jacket: cloned by its power-up, it falls onto the ball and, once its clip has
    // played, covers the model and pays its clay. A jacket that is on comes off for a new one.
    void DoJacket();
    void RemoveJacket();
    bool JacketExists() const { return _jacketExists; }
    bool JacketComing() const { return _jacketComing; }
    bool JacketOn() const { return _jacketOn; }
    engine::Object* Jacket() const { return _jacket.Get(); }

    void ResetForRun();
    void StartRun();

    State CurrentState() const { return _state; }
    float TimeInState() const { return _timeInState; }
    bool CanHitAnyObstacle() const { return _state == State::HillRolling; }
    bool Landed() const { return _state == State::Landed; }
    bool Launched() const { return _state == State::Flying || _state == State::Landed; }
    bool IsInAvalanche() const { return _state == State::ConsumedByAvalanche; }
    const engine::Vector3& StartPos() const { return _startPos; }

    // Whole metres flown so far, and the whole metres the plan flies.
    int FlightProgress() const;
    bool HasFlickBoosted() const { return _flickSpeedBoost > 1; }
    int DistanceToFly() const;

    // A flick of power 0 to 1: only one stronger than the run's best raises the boost, but
    // every flick shows the best one's effects and sound.
    void DoFlick(float power);
    float FlickSpeedBoost() const { return _flickSpeedBoost; }
    // The power of the run's strongest flick.
    float FlickBoostNormalised() const { return _flickBoostNormalised; }
    // 0 to 2, by how much of its growth the ball has made.
    int SizeClass() const;
    engine::ParticleEffect* FlickParticles() const { return _flickParticles.Get(); }
    engine::ParticleEffect* FlyingParticles() const { return _flyingParticles.Get(); }
    engine::Object* FlyingFlameEffect() const { return _flyingFlameEffect.Get(); }
    // The time scale that slows the flight as the ball nears the prize board, whose stick is at
    // stickZ: slowest just before the board, full speed again further on.
    static float PrizeBoardBulletTime(float ballZ, float stickZ);

    // The ball touched a gouge section's trigger.
    void EnterGougeSection(GougeSectionCollider& section, bool allowUphillStart);
    // The player began a new gouge: the ball enters it at once.
    void NewGougeStarted(const Gouge& gouge);
    // A gouge's spline is going away; the ball leaves only the spline it rides.
    void LeaveGougeSpline(const GougeSpline& spline);
    bool InGouge() const { return _inGouge; }
    GougeSectionCollider* LastHitGougeSection() const { return _lastHitGougeSection.Get(); }

    // The flick input the next fixed step consumes.
    bool FlickStartedLatched() const { return _flickStarted; }
    bool FlickEndedLatched() const { return _flickEnded; }
    float FlickEndSpeedLatched() const { return _flickEndSpeed; }

    // A monster touches the ball: squashed when the game mode allows, else bounced off. Only
    // while rolling the hill.
    void HitObstacle(ObstacleMould& obstacle);
    bool CanSquashObstacle(const ObstacleMould& obstacle) const;
    void SquashObstacle(ObstacleMould& obstacle, bool isSplatFinger);
    // The squash's clay, with the flame's bonus; it reaches the counter with its flying icon.
    void GetClayFromObstacle(ObstacleMould& obstacle);
    // The jacket's clay, on the counter at once and without the flame's bonus.
    void GetClayInstantly(const ClayData& clay);
    void AddDisplayClay(int amount) { ClayCollectedDisplayAmount += amount; }
    // -1 takes the hill's percentage of the colour-0 clay; every loss is at least 1.
    void LoseClayFromBounce(float amount);
    // Loses momentum and leaves the gouge; off a monster, the monster's bounce takes the ball,
    // without one the ball turns straight back.
    void DoBounce(ObstacleMould* obstacle);
    void PlaySquashAudio(ObstacleMould& obstacle);

    engine::Vector3 SpinAxis = engine::Vector3::Right;
    GougeSplineWalker SplineWalker;
    // The monster whose bounce the ball is in.
    engine::Ref<ObstacleMould> BounceObstacle;
    ClayCollection ClayCollected;
    int ClayCollectedDisplayAmount = 0;
    bool PowerPlayActive = false;
    FlightData Flight;

    std::shared_ptr<engine::Template> ShadowTemplate;
    std::shared_ptr<engine::Template> BounceParticleTemplate;
    engine::Ref<engine::Object> TumbixModel;
    std::shared_ptr<engine::Template> JacketTemplate;
    // Flick effects and flight trails by grade, each one per ball size class; the flame of a
    // strong flick likewise.
    std::vector<engine::Ref<engine::ParticleEffect>> FlickParticleWeakOptions;
    std::vector<engine::Ref<engine::ParticleEffect>> FlickParticleMediumOptions;
    std::vector<engine::Ref<engine::ParticleEffect>> FlickParticleStrongOptions;
    std::vector<engine::Ref<engine::ParticleEffect>> FlyingParticleWeakOptions;
    std::vector<engine::Ref<engine::ParticleEffect>> FlyingParticleMediumOptions;
    std::vector<engine::Ref<engine::ParticleEffect>> FlyingParticleStrongOptions;
    std::vector<engine::Ref<engine::Object>> FlyingFlameEffectOptions;

    template <engine::FieldListOf<Tumbix> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, ShadowTemplate);
        ENGINE_FIELD(fields, BounceParticleTemplate);
        ENGINE_FIELD(fields, TumbixModel);
        ENGINE_FIELD(fields, JacketTemplate);
        ENGINE_FIELD(fields, FlickParticleWeakOptions);
        ENGINE_FIELD(fields, FlickParticleMediumOptions);
        ENGINE_FIELD(fields, FlickParticleStrongOptions);
        ENGINE_FIELD(fields, FlyingParticleWeakOptions);
        ENGINE_FIELD(fields, FlyingParticleMediumOptions);
        ENGINE_FIELD(fields, FlyingParticleStrongOptions);
        ENGINE_FIELD(fields, FlyingFlameEffectOptions);
    }

private:
    void SetState(State state);
    void OnRunStateChanged(InGameController::State runState);
    void ClearLatch();
    void StepByState(float dt);

    void UpdatePhysicsHillRolling(float dt);
    void UpdateGougeBoost(const TumbixHandlingParams& handling, float dt);
    void UpdateJoypadBoost(const InGameControllerInput* joypad);
    void UpdateMomentumBoost(const TumbixHandlingParams& handling, float dt);
    float BoostedCap(GameModeState& rules);
    float NextSpeed(const TumbixHandlingParams& handling, const GameModeState& rules, float cap, float dt);
    void RollFreely(float speed, float cap, const InGameControllerInput* joypad, const TumbixHandlingParams& handling,
                    float dt);
    void SetVelocitySpinInGouge(float speed, const TumbixHandlingParams& handling, float dt);
    void SetControllerVelocitySpin(const InGameControllerInput& joypad, float speed, const TumbixHandlingParams& handling);
    void KeepWithinBounds(float limit, float dt);
    void HitEdge(float x);
    void Move(float dt);
    void UpdatePhysicsBounced(float dt);
    void CheckForFlick();
    void FaceFlickEffectToCamera() const;
    void UpdatePhysicsFinalMoments(float dt);
    void HeadForBoss(const TumbixHandlingParams& handling, float dt);
    void UpdatePhysicsFlying(float dt);
    void Land();
    void StopFlightTrailAndFlame();
    void GuardAgainstNonFinite();

    void LeaveGouge();
    // The ball has rolled past the end of the gouge still being drawn, by no more than the gap
    // the finger's next point needs.
    bool AwaitsMoreGouge() const;
    void RestartRollingSound() const;
    static void PauseRollingSound();
    static void PlayBounceAudio(const ObstacleMould* obstacle);
    void UpdateGrowAnim(float dt);
    float GiveClay(ClayData clay, bool allowMultiplier);

    float WidthLimit(const HillDefinition* hill, const TumbixHandlingParams& handling) const;
    bool InBottomGougeBoostZone() const;
    InGameControllerInput* AvailableJoypad() const;
    static const HillDefinition* CurrentDefinition();

    void CheckEffectArrays();
    void TurnOffAllFlickEffects();
    void SetInstantiatedObjectsActive(bool active);
    void SweepUnder();

    void UpdateJacket();
    void JacketArrives();
    void FollowWithJacket();
    // Whatever its stage, so that none survives into the next run.
    void DiscardJacket();
    void SetModelShown(bool shown);

    State _state = State::NotStarted;
    float _timeInState = 0;
    engine::Vector3 _velocity;
    float _speed = 0;
    engine::Vector3 _direction = engine::Vector3::Forward;
    float _gougeSpeedBoost = 1;
    float _momentumSpeedBoost = 1;
    float _flickSpeedBoost = 1;
    float _joypadSpeedBoost = 1;
    float _spinSpeedOverride = 0;
    bool _spinSpeedOverrideSet = false;
    engine::Ref<GougeSectionCollider> _lastHitGougeSection;
    bool _inGouge = false;
    float _distanceTravelledUpHill = 0;
    engine::Vector3 _startPos;
    float _heightOffGround = 0;
    float _maxProgress = 0;
    float _size = 1;
    float _radiusScale = 1;
    float _radiusMeters = 0.25f;
    float _growAnimTimer = std::numeric_limits<float>::max();
    float _growAnimDuration = 0;
    float _growAnimMaxRadius = 1;
    bool _pulsing = false;
    engine::Ref<engine::Object> _shadow;
    engine::Ref<engine::Object> _bounceParticle;
    engine::Ref<PowerUpManager> _powerUpManager;
    engine::Ref<SquashMarkController> _squashMarker;
    engine::Ref<InGameControllerInput> _inGameControllerInput;
    engine::Ref<engine::Object> _jacket;
    engine::Ref<engine::Animation> _jacketAnimation;
    bool _jacketExists = false;
    bool _jacketComing = false;
    bool _jacketOn = false;
    bool _reportedNoJacket = false;
    bool _flickStarted = false;
    bool _flickEnded = false;
    float _flickEndSpeed = -1;
    bool _doingFlickAction = false;
    engine::Vector3 _flickStartScreenPos;
    float _flickStartTime = 0;
    float _flickBoostNormalised = 0;
    engine::Ref<engine::ParticleEffect> _flickParticles;
    engine::Ref<engine::ParticleEffect> _flyingParticles;
    engine::Ref<engine::Object> _flyingFlameEffect;
    // Where the ball last was with finite numbers, and whether this run has said otherwise.
    engine::Vector3 _lastFinitePosition;
    bool _reportedNonFinite = false;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<Tumbix> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
