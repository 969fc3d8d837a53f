/*
 * Drives the boss as a small state machine that OnFixedStep advances from NotStarted through
 * Walking and BeingHit to Flying, and from there to Dieing if every quest is complete. Trigger
 * contacts start the hit, the visuals report the end of the hit animation through a callback, and
 * the run controller's events set Landed and steer the walking sound. ResetForRun has to run
 * before each run, since it picks the starting state and the progress at which the walk begins.
 * Looks are left to a cloned BossMonsterVisuals, and the boss still walks, flies and splats when
 * there is none.
 */
#include "hill/BossMonster.h"

#include "audio/InGameAudio.h"
#include "ball/Tumbix.h"
#include "foundation/LegacyEngine.h"
#include "hill/BossMonsterVisuals.h"
#include "hill/CurrentHill.h"
#include "run/CurrentGameMode.h"
#include "run/CurrentQuest.h"
#include "run/InGameController.h"
#include "screens/FlyingGUIController.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/EffectClones.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace squelbo {
namespace {

void PostSound(std::string_view event) { InGameAudio::PostAudioEvent(event, InGameAudio::AudioType::SFX); }

} // namespace

// Null until DoInitialise has pointed it at the boss's own object.
engine::Object* BossMonster::HitTransform() { return _hitTransform.Get(); }

BossMonsterVisuals* BossMonster::BossVisuals() const { return _visuals.Get(); }

// Also true for a boss without visuals, and before any death sequence has begun, because the
// visuals answer true while the die clip is not playing. The result alone does not tell that a
// boss has died.
bool BossMonster::FinishedShowingDeathSequence() {
    const BossMonster* boss = Instance();
    const BossMonsterVisuals* visuals = boss != nullptr ? boss->BossVisuals() : nullptr;
    return visuals == nullptr || visuals->FinishedShowingDeathSequence();
}

void BossMonster::OnAwake() {
    _instance.Register(*this);
    using RunState = InGameController::State;
    _subscriptions.push_back(InGameController::StateChanged.SubscribeScoped([this](RunState state) {
        // Landing overrides whatever state the boss is in, and OnFixedStep then neither moves nor
        // turns it.
        if (state == RunState::Landed) {
            _currentState = State::Landed;
        } else if (state == RunState::ShowingResultsGameOver) {
            // Stopped without a look at the state, since Landed may already have replaced Walking
            // while the walking sound still plays.
            PostWalkSound(engine::AudioAction::Stop);
        }
    }));
    _subscriptions.push_back(InGameController::PausedEvent.SubscribeScoped([this] {
        // Only the walk has a sound to pause: DoHit stops it when the state moves on to BeingHit.
        if (_currentState == State::Walking) {
            PostWalkSound(engine::AudioAction::Pause);
        }
    }));
    _subscriptions.push_back(InGameController::UnpausedEvent.SubscribeScoped([this] {
        if (_currentState == State::Walking) {
            PostWalkSound(engine::AudioAction::Unpause);
        }
    }));
}

void BossMonster::OnDestroy() {
    // The handlers capture this, so they are dropped before anything else is torn down.
    _subscriptions.clear();
    // A second boss replaces the first in the slot, so a replaced boss must not wipe the statics
    // that now belong to its successor. The test has to come before the slot is cleared below.
    if (_instance.Get() == this) {
        _hitTransform.Reset();
        ProgressToStartFlying = 0;
    }
    _instance.Clear(*this);
}

// Succeeds even when content is missing. The visuals are made before ResetForRun, which already
// switches them to the front view.
bool BossMonster::DoInitialise() {
    CheckContent();
    InitVisuals();
    _splatTemplate = engine::ContentStore::Instance().Load<engine::Template>(SplatParticleResourcePath);
    if (!_splatTemplate || _splatTemplate->Root() == nullptr) {
        // A template without a root is dropped, so Splat needs to test the pointer alone before it
        // uses the root.
        _splatTemplate = nullptr;
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         engine::Format("Path not found :{0}", SplatParticleResourcePath),
                                         GetObject().Name());
    }
    _hitTransform = GetObject().Self();
    ResetForRun();
    return true;
}

// Bad content is named once; the boss then plays on with what it has.
void BossMonster::CheckContent() {
    const auto error = [this](std::string_view field, std::string_view consequence) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         engine::Format("BossMonster {0} in scene \"{1}\": {2} {3}", GetObject().Name(),
                                                        GetObject().SceneName(), field, consequence),
                                         GetObject().Name());
    };
    // Replaces an empty name in place, so later code can play it unchecked: an empty
    // HitAnimationName becomes "BossHit".
    const auto defaultName = [&](std::string& name, std::string_view field, std::string_view fallback) {
        if (name.empty()) {
            error(field, engine::Format("is empty; \"{0}\" is used", fallback));
            name = fallback;
        }
    };
    defaultName(HorizonAnimationName, "_HorizonAnimationName", DefaultHorizonAnimationName);
    defaultName(HitAnimationName, "_HitAnimationName", DefaultHitAnimationName);
    defaultName(FlyingAnimationName, "_FlyingAnimationName", DefaultFlyingAnimationName);
    if (!DeathSplat || DeathSplat->Root() == nullptr) {
        error("_DeathSplat", "is missing; the death sequence leaves no splat");
    }
    const auto colliders = GetObject().GetComponents<engine::Collider>();
    // One trigger among the colliders is enough, and an object with no collider at all is reported
    // as well, since none_of is true for an empty list.
    if (std::none_of(colliders.begin(), colliders.end(), [](const engine::Collider* c) { return c->IsTrigger(); })) {
        error("trigger collider", "is missing; the ball can never strike the boss, so the flight never starts");
    }
}

void BossMonster::InitVisuals() {
    if (!Visuals || Visuals->Root() == nullptr) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         engine::Format("BossMonster {0} in scene \"{1}\" has no _Visuals",
                                                        GetObject().Name(), GetObject().SceneName()),
                                         GetObject().Name());
        return;
    }
    engine::Object* clone = engine::World::Current().Clone(*Visuals->Root(), &GetObject()).Get();
    // The clone is centred on the boss, so moving and turning the boss's own transform carries the
    // visuals along.
    clone->GetTransform().SetLocalPosition({});
    clone->GetTransform().SetLocalRotation({});
    BossMonsterVisuals* visuals = clone->GetComponent<BossMonsterVisuals>();
    if (visuals == nullptr) {
        engine::Logger::Instance().Write(
            engine::LogLevel::Error,
            engine::Format("BossMonster {0}: _Visuals {1} has no BossMonsterVisuals", GetObject().Name(),
                           Visuals->Root()->Name()),
            GetObject().Name());
        return;
    }
    // Stored only after a successful setup. A null BossVisuals() thus covers a missing template, a
    // missing component and a failed Initialise, and callers need just that one check.
    if (visuals->Initialise()) {
        _visuals = visuals;
    }
}

// A restart while the boss walks would otherwise leave its walking sound paused for ever, and
// the next walk would start a second one.
void BossMonster::ResetForRun() {
    if (_currentState == State::Walking) {
        PostWalkSound(engine::AudioAction::Stop);
    }
    _hitAnimFinished = false;
    // Without a bottom there is no boss in this run: the objects are switched off and Disabled
    // keeps both the fixed step and the trigger from acting.
    if (!CurrentGameMode::HasBottom()) {
        LegacyEngine::SetActiveRecursively(GetObject(), false);
        _currentState = State::Disabled;
        SetEnabled(false);
        return;
    }
    LegacyEngine::SetActiveRecursively(GetObject(), true);
    _currentState = State::NotStarted;
    if (BossMonsterVisuals* visuals = BossVisuals()) {
        // Has to follow the recursive activation above, so that the choice of a single quad has
        // the last word.
        visuals->ShowFrontView();
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const float horizon = hill != nullptr ? hill->ShowHorizonProgress() : 0.0f;
    // With the horizon at 400 the walk starts beyond 350. With it at 30 the difference is -20 and
    // the minimum of 10 applies, as it does without a hill, where the horizon counts as 0.
    _startWalkingProgress = std::max(horizon - WalkBeforeHorizon, MinStartWalkingProgress);
    SetEnabled(true);
}

// The run's start enables every managed component; a boss of a mode without a bottom stays off.
void BossMonster::OnRunStarted() {
    if (_currentState == State::Disabled) {
        SetEnabled(false);
    }
}

void BossMonster::OnFixedStep() {
    switch (_currentState) {
    case State::NotStarted: {
        const Tumbix* ball = Tumbix::Instance();
        // The mark itself is not enough: with a start at 350, a ball at exactly 350 still waits.
        // Written as a negated comparison, it also keeps waiting if the progress is not a number.
        if (ball == nullptr || !(ball->Progress() > _startWalkingProgress)) {
            return;
        }
        StartWalking();
        // Falls through so that the boss is lined up with the ball in the very step in which it
        // starts to walk.
        [[fallthrough]];
    }
    case State::Walking: {
        engine::Transform& transform = GetTransform();
        engine::Vector3 position = transform.Position();
        // Only x follows the ball. The boss's z stays put, so the ball closes in on it.
        position.x = Tumbix::Position().x;
        transform.SetPosition(position);
        FaceCamera();
        return;
    }
    case State::BeingHit: UpdateBeingHit(); return;
    case State::Flying: UpdateFlying(); return;
    case State::Dieing: FaceCamera(); return;
    case State::Landed:
    case State::Disabled: return;
    }
}

void BossMonster::StartWalking() {
    _currentState = State::Walking;
    if (BossMonsterVisuals* visuals = BossVisuals()) {
        visuals->ChooseMaterial(false);
        visuals->PlayAnimation(HorizonAnimationName);
    }
    InGameAudio::PostAudioEvent(BossWalkAudioEventName, engine::AudioAction::Play, {}, &GetObject(),
                                InGameAudio::AudioType::SFX);
    const engine::Object* hit = HitTransform();
    // Taken once, as the walk leaves z unchanged. UpdateBeingHit compares the pushed boss with
    // this value.
    ProgressToStartFlying = hit != nullptr ? hit->GetTransform().Position().z : GetTransform().Position().z;
}

// The ball pushes the boss along once it reaches it.
void BossMonster::UpdateBeingHit() {
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    const float ballProgress = Tumbix::ProgressSafe();
    // A ball that touches the boss from behind its centre does not pull it back: with the boss at
    // 400 and the ball at 398 nothing moves, and at 403 the boss is carried to 403. The flight
    // also waits for the hit animation, so the push may go on well past 400.
    if (position.z <= ballProgress) {
        position.z = ballProgress;
        if (_hitAnimFinished && position.z >= ProgressToStartFlying) {
            CompleteHit();
            const engine::Vector3 placed = transform.Position();
            // CompleteHit has just put the boss on the ball, and the SetPosition below would undo
            // that with the old x and y, so both are read back.
            position.x = placed.x;
            position.y = placed.y;
        }
    }
    transform.SetPosition(position);
    FaceCamera();
}

// A boss that has splatted without dying flies on with the ball, below the ground, until the run
// lands.
void BossMonster::UpdateFlying() {
    engine::Transform& transform = GetTransform();
    const float heightBefore = transform.Position().y;
    transform.SetPosition(Tumbix::Position());
    // Fires on the step that crosses the ground: from 0.4 to -0.2 splats, from -0.2 to -0.9 does
    // not.
    if (heightBefore >= 0 && transform.Position().y < 0) {
        Splat();
    }
    FaceCamera();
}

void BossMonster::OnTriggerEnter(engine::Collider& other) {
    // Only a collider whose own object carries a Tumbix counts.
    if (_currentState == State::Disabled || other.GetObject().GetComponent<Tumbix>() == nullptr) {
        return;
    }
    DoHit();
}

void BossMonster::DoHit() {
    // Contact before the walk or during the push is ignored, so BossHit is raised at most once per
    // walk.
    if (_currentState != State::Walking) {
        return;
    }
    if (BossMonsterVisuals* visuals = BossVisuals()) {
        // The visuals keep the callback until the animation ends, so it holds a weak handle and
        // does nothing if the boss is gone by then.
        const engine::Ref<BossMonster> self(this);
        visuals->SetCallBack([self] {
            if (BossMonster* boss = self.Get()) {
                boss->_hitAnimFinished = true;
            }
        });
        visuals->PlayAnimation(HitAnimationName);
    }
    // Without visuals there is no hit to wait for, and the flight would never start.
    _hitAnimFinished = BossVisuals() == nullptr;
    // Set before BossHit is raised, so listeners already find the boss in BeingHit.
    _currentState = State::BeingHit;
    if (FlyingGUIController* gui = FlyingGUIController::Instance()) {
        gui->PlayBossHitAnim();
    }
    PostWalkSound(engine::AudioAction::Stop);
    PostSound(HitBossAudioEventName);
    BossHit.Raise();
}

void BossMonster::CompleteHit() {
    _currentState = State::Flying;
    if (BossMonsterVisuals* visuals = BossVisuals()) {
        visuals->ShowSideView();
        visuals->PlayAnimation(FlyingAnimationName);
    }
    // Listeners see the Flying state, but the boss still stands where the last step left it; the
    // jump to the ball comes after.
    BossHitComplete.Raise();
    GetTransform().SetPosition(Tumbix::Position());
}

void BossMonster::Splat() {
    PostSound(BossLandedAudioEventName);
    // Raised by the offset of 3.5, so a boss caught at y = -0.2 splats at 3.3.
    _splatPos = GetTransform().Position() + _splatOffset;
    const CurrentQuest* quest = CurrentQuest::Instance();
    // A missing quest counts as unfinished and gives the ordinary splat. The death sequence
    // returns early, so the two splats never appear together.
    if (quest != nullptr && quest->AllQuestsComplete()) {
        ShowDeathSequence();
        return;
    }
    if (_splatTemplate) {
        engine::EffectClones::Clone(*_splatTemplate->Root(), _splatPos, GetTransform().Rotation());
    }
}

void BossMonster::ShowDeathSequence() {
    if (DeathSplat && DeathSplat->Root() != nullptr) {
        engine::EffectClones::Clone(*DeathSplat->Root(), _splatPos, engine::Quaternion::Identity);
    }
    if (BossMonsterVisuals* visuals = BossVisuals()) {
        // The death clips run on the front object, so it has to be showing before they start.
        visuals->ShowFrontView();
        visuals->ChooseMaterial(true);
        visuals->PlayDeathSequence();
        // Plays the flip-book alone. PlayAnimation would also restart a model clip, which
        // PlayDeathSequence has just stopped.
        visuals->ForcePlaySpriteAnimation(HitAnimationName);
    }
    // Ends the following of the ball: the boss stays where it crossed the ground and only turns to
    // the camera.
    _currentState = State::Dieing;
}

// Called after a move, so the turn is worked out from the new position. Without a main camera the
// last rotation stays.
void BossMonster::FaceCamera() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    GetTransform().LookAt(camera->GetTransform().Position(), engine::Vector3::Up);
}

void BossMonster::PostWalkSound(engine::AudioAction action) {
    // Posted on the same object as the Play in StartWalking, so that the action reaches that
    // sound.
    InGameAudio::PostAudioEvent(BossWalkAudioEventName, action, {}, &GetObject(), InGameAudio::AudioType::SFX);
}

} // namespace squelbo
