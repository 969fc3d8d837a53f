#pragma once

#include "foundation/ManagedComponent.h"

#include "engine/audio/AudioParam.h"
#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class Object;
} // namespace engine

namespace squelbo {

class BossMonsterVisuals;

// The boss at the hill's bottom: it walks sideways to stay in front of the approaching ball, is
// struck and pushed along, then flies off with the ball and splats where it falls through the
// ground, or dies there once every quest of the hill is done.
class BossMonster final : public ManagedComponent {
public:
    enum class State { NotStarted = 0, Walking = 1, BeingHit = 2, Flying = 3, Dieing = 4, Landed = 5, Disabled = 6 };

    static constexpr std::string_view HitBossAudioEventName = "HitBoss";
    static constexpr std::string_view BossLandedAudioEventName = "BossLanded";
    static constexpr std::string_view BossWalkAudioEventName = "BossWalk";
    static constexpr std::string_view SplatParticleResourcePath = "BossMonster/BossSplat";
    static constexpr std::string_view DefaultHorizonAnimationName = "BossWalk";
    static constexpr std::string_view DefaultHitAnimationName = "BossHit";
    static constexpr std::string_view DefaultFlyingAnimationName = "BossFly";
    // The walk starts this far before the horizon mark, but never before this much progress.
    static constexpr float WalkBeforeHorizon = 50;
    static constexpr float MinStartWalkingProgress = 10;

    static BossMonster* Instance() { return _instance.Get(); }

    // The ball struck a walking boss.
    static inline engine::Event<> BossHit;
    // The flight starts.
    static inline engine::Event<> BossHitComplete;

    // Where the ball steers in its final moments; none without a boss.
    static engine::Object* HitTransform();
    // The boss's z when it started walking: the flight starts no earlier.
    static inline float ProgressToStartFlying = 0;

    // True once the death sequence is over, and without a boss.
    static bool FinishedShowingDeathSequence();

    void ResetForRun() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    State CurrentState() const { return _currentState; }
    float StartWalkingProgress() const { return _startWalkingProgress; }
    const engine::Vector3& SplatPosition() const { return _splatPos; }
    BossMonsterVisuals* BossVisuals() const;

    // Content.
    std::shared_ptr<engine::Template> Visuals;
    std::string HorizonAnimationName{DefaultHorizonAnimationName};
    std::string HitAnimationName{DefaultHitAnimationName};
    std::string FlyingAnimationName{DefaultFlyingAnimationName};
    std::shared_ptr<engine::Template> DeathSplat;

    template <engine::FieldListOf<BossMonster> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Visuals);
        ENGINE_FIELD(fields, HorizonAnimationName);
        ENGINE_FIELD(fields, HitAnimationName);
        ENGINE_FIELD(fields, FlyingAnimationName);
        ENGINE_FIELD(fields, DeathSplat);
    }

protected:
    void OnAwake() override;
    bool DoInitialise() override;
    void OnRunStarted() override;

private:
    void InitVisuals();
    void CheckContent();
    void StartWalking();
    void UpdateBeingHit();
    void UpdateFlying();
    void DoHit();
    void CompleteHit();
    void Splat();
    void ShowDeathSequence();
    void FaceCamera();
    void PostWalkSound(engine::AudioAction action);

    engine::Ref<BossMonsterVisuals> _visuals;
    std::shared_ptr<engine::Template> _splatTemplate;
    engine::Vector3 _splatOffset{0, 3.5f, 0};
    engine::Vector3 _splatPos;
    float _startWalkingProgress = 0;
    bool _hitAnimFinished = false;
    State _currentState = State::NotStarted;
    std::vector<engine::ScopedConnection> _subscriptions;

    static inline engine::InstanceSlot<BossMonster> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one BossMonster instance"}};
    // A weak handle, so a destroyed hill scene leaves none behind.
    static inline engine::Ref<engine::Object> _hitTransform;
    static inline engine::StaticResetFunction _resetStatics{[] {
        _hitTransform.Reset();
        ProgressToStartFlying = 0;
    }};
};

} // namespace squelbo
