#pragma once

#include "content/ClayData.h"
#include "content/HSVColour.h"
#include "content/ObstacleType.h"

#include "engine/audio/AudioParam.h"
#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string_view>

namespace squelbo {

class ObstacleBounceBehaviour;
class ObstacleDefinition;
class ObstacleMovement;
class ObstacleParticles;
class ObstacleVisuals;
class PowerUpManager;
class Tumbix;

// One monster (or trap, hill native or power-up pickup) living in its mould's pool: spawned,
// shown, tested against the ball, bounced off, squashed and unspawned many times a hill.
class ObstacleMould final : public engine::Component {
public:
    enum class State { Unspawned = 0, Active = 1, Bounced = 2, Offscreen = 3 };

    static constexpr int CollectableClayIndex = 0;
    // An instance this far behind the ball goes back to its pool.
    static constexpr float RemoveBehindMetres = 10.0f;

    // Once, from the pool, right after cloning; leaves the instance inactive and free.
    void Initialise();
    void Spawn(engine::Vector3 position);
    void Unspawn();
    void SetColour(int colourIndex);
    // The ball is bouncing off it.
    void OnBounce();
    void OnBounceFinished();
    void OnSquashed();
    void StartBounce(Tumbix& ball);
    // True once the bounce is over.
    bool UpdateBounce(Tumbix& ball);
    void SetBounceBehaviour(ObstacleBounceBehaviour* behaviour);
    bool PlayBespokeSquashAudio();
    void OnGamePaused();
    void OnGameUnpaused();
    bool TouchedByRay(const engine::Ray& ray) const;
    void SetMovementAnimation(std::string_view name);

    // The definition's size; while the shrink power-up applies, no more than its squash size.
    float Size() const;
    float ActualSize() const;
    float ClaySize() const;
    ClayData ClayCollectedWhenSquashed();
    ObstacleType Type() const;
    bool IsActive() const { return CurrentState == State::Active; }
    bool CanSpawn() const { return CurrentState == State::Unspawned; }
    bool TouchesTumbix() const { return CurrentState == State::Active && _touchingTumbix; }
    int TouchColliderIndex() const { return _touchingColliderIndex; }
    ObstacleVisuals* Visuals() const;
    ObstacleParticles* Particles() const;

    void OnFrame() override;
    void OnFixedStep() override;

    // Content.
    std::shared_ptr<engine::Template> VisualsTemplate;

    const ObstacleDefinition* Definition = nullptr;
    float CollisionRadiusMetres = 0;
    HSVColour Colour;
    int ColourIndex = 0;
    bool DoSquash = true;
    State CurrentState = State::Unspawned;

    template <engine::FieldListOf<ObstacleMould> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, VisualsTemplate);
    }

private:
    void SetSize();
    void UpdateSizeForSquashPowerup();
    void UpdateSquashableState(bool allowBling);
    void UpdateState();
    void CheckTumbixProximity();
    bool ShowsNonCollideableTile() const;
    void UpdateProximityFlags(const engine::Vector3& ballPosition, float ballRadius);
    void PostLifeTimeAudio(engine::AudioAction action);
    PowerUpManager* PowerUps() const;

    engine::Ref<ObstacleMovement> _movement;
    engine::Ref<ObstacleParticles> _particles;
    ClayData _clay{CollectableClayIndex, 0};
    engine::Ref<ObstacleVisuals> _visuals;
    engine::Ref<Tumbix> _tumbix;
    bool _canBeSquashed = false;
    bool _doLifeTimeSound = false;
    bool _doEmergeSound = false;
    bool _playingLifeTimeSound = false;
    bool _touchingTumbix = false;
    bool _closeEnoughForAudio = false;
    int _touchingColliderIndex = -1;
    engine::Ref<ObstacleBounceBehaviour> _bounceBehaviour;
};

} // namespace squelbo
