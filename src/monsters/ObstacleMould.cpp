/*
 * Runs a monster from setup to removal. Initialise builds it and leaves it inactive, Spawn places
 * it and adds it to the hill's list, and being squashed or left behind takes it off again. OnFrame
 * looks after removal, size, squashability and the switch between Offscreen and Active;
 * OnFixedStep moves an Active monster and tests it against the ball. StartBounce and UpdateBounce
 * pass the bounce to the registered behaviour, or to the default knock if there is none.
 */
#include "monsters/ObstacleMould.h"

#include "audio/InGameAudio.h"
#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "content/HillDefinition.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/TumbixHandlingParams.h"
#include "foundation/LegacyEngine.h"
#include "hill/CurrentHill.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleBounceBehaviour.h"
#include "monsters/ObstacleMovement.h"
#include "monsters/ObstacleParticles.h"
#include "monsters/ObstacleVisuals.h"
#include "run/InGameController.h"
#include "ui/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

// How near the ball must come to be heard.
constexpr float HearingRascalMetres = 4.0f;
constexpr float HearingMetres = 7.0f;
// Turns a size into a splat strength from 0 to 1: 50 gives 0.25, and 200 or more gives 1.
constexpr float SplatSizeDivisor = 200.0f;

const HillDefinition* CurrentDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->Definition() : nullptr;
}

// With no run controller the game counts as not paused.
bool RunPaused() {
    const InGameController* run = InGameController::Instance();
    return run != nullptr && run->Paused;
}

} // namespace

void ObstacleMould::Initialise() {
    engine::Object& object = GetObject();
    _tumbix = Tumbix::Instance();
    const ObstacleDatabase* database = ObstacleDatabase::Instance();
    // The object's name is the lookup key, so it has to match a database entry. Without one the
    // setup carries on, which is why the other methods check Definition for null.
    Definition = database != nullptr ? database->GetDefitnion(object.Name()) : nullptr;
    if (Definition == nullptr) {
        engine::LogError(engine::Format("Defintion not found for Obstacle {0}", object.Name()));
    }
    if (!VisualsTemplate || VisualsTemplate->Root() == nullptr) {
        engine::LogError(engine::Format("VisualsTemplate is missing from Obstacle {0}", object.Name()));
    } else {
        engine::Object* clone = engine::World::Current().Clone(*VisualsTemplate->Root()).Get();
        clone->GetTransform().SetLocalScale(GetTransform().LocalScale());
        ObstacleVisuals* visuals = clone->GetComponent<ObstacleVisuals>();
        if (visuals == nullptr) {
            engine::LogError(engine::Format("VisualsTemplate {0} does not have an ObjectVisuals component on object {1}",
                                            VisualsTemplate->Root()->Name(), object.Name()));
        }
        clone->SetParent(&object);
        // Set after the parenting, so the visuals end up at the mould's own position and rotation.
        clone->GetTransform().SetPosition(GetTransform().Position());
        clone->GetTransform().SetRotation(GetTransform().Rotation());
        // Visuals that fail to initialise are not kept, so Visuals() gives null and the callers
        // skip them.
        if (visuals != nullptr && visuals->Initialise(*this)) {
            _visuals = visuals;
        }
    }
    if (ObstacleVisuals* visuals = Visuals()) {
        visuals->Deactivate();
    }
    ObstacleParticles* particles = GetComponent<ObstacleParticles>();
    _particles = particles != nullptr ? particles : object.AddComponent<ObstacleParticles>().Get();
    _particles->Initialise();
    const PowerUpManager* powerUps = PowerUps();
    // Has to come before SetSize, which reads it both directly and through Size().
    DoSquash = powerUps != nullptr && powerUps->SquashIsOn;
    SetSize();
    // These two flags are true only with a definition, which lets the sound code they guard use
    // Definition unchecked.
    _doLifeTimeSound = Definition != nullptr && !Definition->LifeTimeAudioEvent.empty();
    _doEmergeSound = Definition != nullptr && !Definition->EmergeAudioEvent.empty();
    _movement = GetComponent<ObstacleMovement>();
    LegacyEngine::SetActiveRecursively(object, false);
}

void ObstacleMould::Spawn(engine::Vector3 position) {
    GetTransform().SetPosition(position);
    LegacyEngine::SetActiveRecursively(GetObject(), true);
    // The monster waits here until UpdateState finds its visuals in view; until then it neither
    // moves nor touches the ball.
    CurrentState = State::Offscreen;
    if (ObstacleMovement* movement = _movement.Get()) {
        movement->SetStartPosition(position);
    }
    if (HillObstacles* obstacles = HillObstacles::Instance()) {
        obstacles->Add(*this);
    }
    const Tumbix* ball = _tumbix.Get();
    // Taken afresh at each spawn, so the first frame compares against the present state and not
    // one left from an earlier life.
    _canBeSquashed = ball != nullptr && ball->CanSquashObstacle(*this);
    _touchingTumbix = false;
    _closeEnoughForAudio = false;
    _touchingColliderIndex = -1;
    if (ObstacleVisuals* visuals = Visuals()) {
        visuals->MarkSquashable(_canBeSquashed);
        visuals->OnSpawn();
    }
}

// Leaves the hill's list alone: OnSquashed and OnFrame take the monster off it before they call
// this.
void ObstacleMould::Unspawn() {
    // Clearing the flag lets the sound start again after the next spawn.
    if (_playingLifeTimeSound) {
        PostLifeTimeAudio(engine::AudioAction::Stop);
        _playingLifeTimeSound = false;
    }
    if (ObstacleVisuals* visuals = Visuals()) {
        visuals->Deactivate();
    }
    GetObject().SetActive(false);
    CurrentState = State::Unspawned;
}

void ObstacleMould::SetColour(int colourIndex) {
    if (Definition == nullptr) {
        return;
    }
    const ObstacleType type = Definition->Type;
    // With three colours, index 3 is the first to warn. Native and power-up monsters are exempt,
    // as they can take their colour from the hill.
    if (colourIndex >= static_cast<int>(Definition->Colours.size()) && type != ObstacleType::Native &&
        type != ObstacleType::PowerUp) {
        engine::LogWarning(engine::Format("Colour {0} not set for {1}", colourIndex, GetObject().Name()));
    }
    ColourIndex = colourIndex;
    Colour = Definition->GetColour(colourIndex);
    ObstacleVisuals* visuals = Visuals();
    const HillDefinition* hill = CurrentDefinition();
    if (visuals != nullptr) {
        // Clay colouring goes before the type. Without it, a monster that is neither a power-up
        // nor native keeps the colours its visuals have.
        if (Definition->ClayColoured) {
            visuals->SetColour(Colour);
        } else if (type == ObstacleType::PowerUp && hill != nullptr) {
            visuals->SetColour(hill->PowerPlayColour);
        } else if (type == ObstacleType::Native && hill != nullptr) {
            visuals->SetColour(hill->Colour);
        }
    }
    if (ObstacleParticles* particles = Particles()) {
        // The particles get the definition's colour even where the visuals took the hill's.
        particles->Colour = Colour;
    }
}

void ObstacleMould::OnBounce() {
    const bool pauseAudio = Definition != nullptr && Definition->PauseAudioOnBounce;
    if (pauseAudio && _playingLifeTimeSound) {
        // The playing flag stays set while the sound is paused, so OnBounceFinished knows to
        // resume it.
        PostLifeTimeAudio(engine::AudioAction::Pause);
    }
    // Leaving Active stops OnFixedStep, so the monster neither moves nor reports another hit until
    // OnBounceFinished.
    CurrentState = State::Bounced;
    if (engine::Collider* collider = GetComponent<engine::Collider>()) {
        collider->SetEnabled(false);
    }
    if (ObstacleMovement* movement = _movement.Get()) {
        movement->OnBounce();
    }
    ObstacleVisuals* visuals = Visuals();
    if (visuals != nullptr && visuals->HasAnimation("Bounce")) {
        // Through the callback form, so the monster comes back when the animation ends.
        engine::Ref<ObstacleMould> self(this);
        // The monster may be gone when the animation ends, so the callback looks it up again
        // before using it.
        visuals->PlayAnimationWithCallBack("Bounce", [self] {
            if (ObstacleMould* mould = self.Get()) {
                mould->OnBounceFinished();
            }
        });
        return;
    }
    OnBounceFinished();
}

void ObstacleMould::OnBounceFinished() {
    const bool pauseAudio = Definition != nullptr && Definition->PauseAudioOnBounce;
    if (pauseAudio && _playingLifeTimeSound) {
        PostLifeTimeAudio(engine::AudioAction::Unpause);
    }
    // Active even if the monster has left the view meanwhile; the next UpdateState then moves it
    // to Offscreen.
    CurrentState = State::Active;
}

// Effects and sound come first, because Unspawn switches the object off.
void ObstacleMould::OnSquashed() {
    if (ObstacleParticles* particles = Particles()) {
        if (Type() == ObstacleType::PowerUp) {
            particles->DoPowerupSplat();
        } else {
            particles->DoSplat(std::clamp(Size() / SplatSizeDivisor, 0.0f, 1.0f));
        }
        const PowerUpManager* powerUps = PowerUps();
        if (powerUps != nullptr && powerUps->FlameIsOn) {
            particles->DoX2();
        }
    }
    if (Tumbix* ball = _tumbix.Get()) {
        ball->PlaySquashAudio(*this);
    }
    if (HillObstacles* obstacles = HillObstacles::Instance()) {
        obstacles->Remove(*this);
    }
    Unspawn();
}

void ObstacleMould::StartBounce(Tumbix& ball) {
    if (ObstacleBounceBehaviour* behaviour = _bounceBehaviour.Get()) {
        behaviour->StartBounce(ball);
        return;
    }
    ObstacleBounceBehaviour::DefaultStartBounce(ball, *this);
}

bool ObstacleMould::UpdateBounce(Tumbix& ball) {
    ObstacleBounceBehaviour* behaviour = _bounceBehaviour.Get();
    // With no behaviour the bounce is over at once, as the default knock is complete after
    // StartBounce.
    return behaviour == nullptr || behaviour->UpdateBounce(ball);
}

void ObstacleMould::SetBounceBehaviour(ObstacleBounceBehaviour* behaviour) { _bounceBehaviour = behaviour; }

// Returns false when the definition names no squash sound, telling the caller that nothing was
// played.
bool ObstacleMould::PlayBespokeSquashAudio() {
    if (Definition == nullptr || Definition->SquashAudio.empty()) {
        return false;
    }
    InGameAudio::PostAudioEvent(Definition->SquashAudio, engine::AudioAction::Play, {}, nullptr,
                                InGameAudio::AudioType::SFX);
    return true;
}

void ObstacleMould::OnGamePaused() {
    if (_playingLifeTimeSound) {
        PostLifeTimeAudio(engine::AudioAction::Pause);
    }
}

void ObstacleMould::OnGameUnpaused() {
    if (_playingLifeTimeSound) {
        PostLifeTimeAudio(engine::AudioAction::Unpause);
    }
}

bool ObstacleMould::TouchedByRay(const engine::Ray& ray) const {
    const ObstacleVisuals* visuals = Visuals();
    return visuals != nullptr && visuals->TouchedByRay(ray);
}

void ObstacleMould::SetMovementAnimation(std::string_view name) {
    if (ObstacleVisuals* visuals = Visuals()) {
        visuals->SetMovementAnimation(name);
    }
}

float ObstacleMould::Size() const {
    const PowerUpManager* powerUps = PowerUps();
    if (DoSquash && powerUps != nullptr) {
        // The power-up can only shrink a monster: with a limit of 50, a size of 120 counts as 50
        // and a size of 30 stays 30.
        return std::min(ActualSize(), powerUps->SquashSize);
    }
    return ActualSize();
}

float ObstacleMould::ActualSize() const { return Definition != nullptr ? Definition->Size : 0.0f; }
// Clay depends on the colour and not on the squash power-up, so a shrunken monster still yields
// its full amount.
float ObstacleMould::ClaySize() const { return Definition != nullptr ? Definition->ClayValueForColour(ColourIndex) : 0.0f; }

ClayData ObstacleMould::ClayCollectedWhenSquashed() {
    _clay.Amount = ClaySize();
    return _clay;
}

ObstacleType ObstacleMould::Type() const { return Definition != nullptr ? Definition->Type : ObstacleType::Creature; }
ObstacleVisuals* ObstacleMould::Visuals() const { return _visuals.Get(); }
ObstacleParticles* ObstacleMould::Particles() const { return _particles.Get(); }

void ObstacleMould::OnFrame() {
    const Tumbix* ball = _tumbix.Get();
    if (ball == nullptr || RunPaused()) {
        return;
    }
    // Downhill is towards larger z, so a smaller z means the ball has already passed. This test
    // comes first and returns, so the updates below never run on a monster just removed.
    if (GetTransform().Position().z < ball->GetTransform().Position().z - RemoveBehindMetres) {
        if (HillObstacles* obstacles = HillObstacles::Instance()) {
            obstacles->Remove(*this);
        }
        Unspawn();
        return;
    }
    // Goes before the general check: it settles squashability for a power-up change without a
    // bling, so the check below sees no change and does not add a second one.
    UpdateSizeForSquashPowerup();
    UpdateSquashableState(true);
    UpdateState();
}

void ObstacleMould::OnFixedStep() {
    // Testing the ball here lets CheckTumbixProximity use it without a check of its own.
    if (CurrentState != State::Active || RunPaused() || !_tumbix) {
        return;
    }
    if (ObstacleMovement* movement = _movement.Get()) {
        // Moving first means the contact test uses this step's position.
        movement->UpdateRegularMovement();
    }
    CheckTumbixProximity();
}

void ObstacleMould::SetSize() {
    const HillDefinition* hill = CurrentDefinition();
    if (hill == nullptr || Definition == nullptr) {
        return;
    }
    // A squashable monster is scaled to the diameter of a ball of its size, so the two compare by
    // eye; others use their visual scale alone.
    const float scale = Definition->Squashable ? 2.0f * hill->TumbixHandlingParams.TumbixRadiusMetersAtSize(Size()) : 1.0f;
    float visualScale = Definition->VisualScale;
    const PowerUpManager* powerUps = PowerUps();
    if (DoSquash && powerUps != nullptr && Definition->Squashable && Definition->Type != ObstacleType::PowerUp) {
        visualScale *= powerUps->SquashVisuals;
    }
    const float local = visualScale * scale;
    GetTransform().SetLocalScale({local, local, local});
    // Half the scale is the radius. A ball radius of 0.4 gives scale 0.8; a visual scale of 1.5
    // makes that 1.2, and a CollisionRadius of 0.5 gives 0.3 metres.
    CollisionRadiusMetres = local * 0.5f * Definition->CollisionRadius;
}

void ObstacleMould::UpdateSizeForSquashPowerup() {
    const PowerUpManager* powerUps = PowerUps();
    const bool on = powerUps != nullptr && powerUps->SquashIsOn;
    if (on && !DoSquash) {
        // Flipped before the squashable check, because Size() depends on it.
        DoSquash = true;
        UpdateSquashableState(false);
        if (ObstacleParticles* particles = Particles()) {
            particles->DoBling();
        }
    } else if (!on && DoSquash) {
        DoSquash = false;
        UpdateSquashableState(false);
        SetSize();
    }
    if (DoSquash) {
        // Repeated each frame while the power-up is on, so changes to its size limit or visual
        // scale show at once.
        SetSize();
    }
}

void ObstacleMould::UpdateSquashableState(bool allowBling) {
    const Tumbix* ball = _tumbix.Get();
    const bool squashable = ball != nullptr && ball->CanSquashObstacle(*this);
    // Acts on a change only, so the mark and the bling are not repeated every frame.
    if (squashable != _canBeSquashed) {
        if (ObstacleVisuals* visuals = Visuals()) {
            visuals->MarkSquashable(squashable);
        }
        if (squashable && allowBling) {
            if (ObstacleParticles* particles = Particles()) {
                particles->DoBling();
            }
        }
    }
    _canBeSquashed = squashable;
}

void ObstacleMould::UpdateState() {
    ObstacleVisuals* visuals = Visuals();
    if (visuals == nullptr) {
        return;
    }
    // Bounced and Unspawned match neither branch, so visibility cannot cut a bounce short. The
    // emerge sound plays on each return to view, not just the first.
    if (CurrentState == State::Offscreen && visuals->IsVisible()) {
        visuals->Activate();
        if (_doEmergeSound) {
            InGameAudio::PostAudioEvent(Definition->EmergeAudioEvent, engine::AudioAction::Play, {}, &GetObject(),
                                        InGameAudio::AudioType::SFX);
        }
        CurrentState = State::Active;
    } else if (CurrentState == State::Active && !visuals->IsVisible()) {
        visuals->Deactivate();
        CurrentState = State::Offscreen;
    }
}

void ObstacleMould::CheckTumbixProximity() {
    // On these tiles the contact flags and the lifetime sound stay as the last test left them.
    if (ShowsNonCollideableTile()) {
        return;
    }
    Tumbix* ball = _tumbix.Get();
    UpdateProximityFlags(ball->GetTransform().Position(), ball->RadiusMeters());
    if (_doLifeTimeSound) {
        if (_closeEnoughForAudio && !_playingLifeTimeSound) {
            PostLifeTimeAudio(engine::AudioAction::Play);
            _playingLifeTimeSound = true;
        } else if (!_closeEnoughForAudio && _playingLifeTimeSound) {
            PostLifeTimeAudio(engine::AudioAction::Stop);
            _playingLifeTimeSound = false;
        }
    }
    if (_touchingTumbix) {
        // Comes last, so code reached from the hit finds the contact flags and collider index up
        // to date. It repeats each step while the ball touches and the monster is Active.
        ball->HitObstacle(*this);
    }
}

// A puffball ducking its cap, say: the ball passes over the monster on those tiles.
bool ObstacleMould::ShowsNonCollideableTile() const {
    if (Definition == nullptr || Definition->NonCollideableAnimTiles.empty()) {
        return false;
    }
    const ObstacleVisuals* visuals = Visuals();
    const AnimatedSprite* sprite = visuals != nullptr ? visuals->AnimatedSprite() : nullptr;
    // Without a sprite the tile is unknown, and the monster collides as usual.
    if (sprite == nullptr) {
        return false;
    }
    const std::vector<int>& tiles = Definition->NonCollideableAnimTiles;
    return std::find(tiles.begin(), tiles.end(), sprite->CurrentTileIndex()) != tiles.end();
}

void ObstacleMould::UpdateProximityFlags(const engine::Vector3& ball, float ballRadius) {
    _touchingTumbix = false;
    _closeEnoughForAudio = false;
    _touchingColliderIndex = -1;
    const engine::Vector3 position = GetTransform().Position();
    const float sx = GetTransform().LocalScale().x;
    const float hearing = Type() == ObstacleType::Rascal ? HearingRascalMetres : HearingMetres;
    const float reach = ballRadius + CollisionRadiusMetres;
    const float reachSquared = reach * reach;
    // A monster with no collision points gets one circle at its own position.
    static const std::vector<engine::Vector3> single{engine::Vector3::Zero};
    const std::vector<engine::Vector3>& points =
        Definition == nullptr || Definition->CollisionPoints.empty() ? single : Definition->CollisionPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float cx = position.x + points[i].x * sx;
        // The centre is moved downhill by one radius, so the circle's uphill edge lies on the
        // point: at z 10 with radius 0.3 the centre is at 10.3.
        const float cz = position.z + points[i].z * sx + CollisionRadiusMetres;
        const float dx = ball.x - cx;
        const float dz = ball.z - cz;
        // Hearing uses a square, not a circle, and a point outside it is not tested for contact
        // either.
        if (dx < -hearing || dx > hearing || dz < -hearing || dz > hearing) {
            continue;
        }
        _closeEnoughForAudio = true;
        // A cheap square test before the circle: with a reach of 1, offsets of 0.9 and 0.9 pass
        // here but fail below, as 1.62 is above 1.
        if (dx < -reach || dx > reach || dz < -reach || dz > reach) {
            continue;
        }
        if (dx * dx + dz * dz <= reachSquared) {
            _touchingTumbix = true;
            // The first touching circle in list order wins where several overlap; the rainbow
            // relies on this index to know its middle.
            _touchingColliderIndex = static_cast<int>(i);
            return;
        }
    }
}

// Needs a definition; the callers go by the lifetime sound flags, which are not set without one.
void ObstacleMould::PostLifeTimeAudio(engine::AudioAction action) {
    InGameAudio::PostAudioEvent(Definition->LifeTimeAudioEvent, action, {}, &GetObject(), InGameAudio::AudioType::SFX);
}

// The power-ups are reached through the ball, so without a ball there are none.
PowerUpManager* ObstacleMould::PowerUps() const {
    const Tumbix* ball = _tumbix.Get();
    return ball != nullptr ? ball->PowerUps() : nullptr;
}

} // namespace squelbo
