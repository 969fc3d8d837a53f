/*
 * Builds the boss's looks from two cloned templates, a model and a flip-book sprite, and keeps
 * them in step. Initialise loads the shared materials, then the model, then the sprite, and stops
 * at the first failure. From then on OnFrame runs a waiting callback once the flip-book has
 * finished and copies the current frame into the materials of the quads. Model clips, the front
 * quad's death clips and the flip-book are separate players, which the play methods start and stop
 * together or apart. Objects are held by weak handles, so the methods check for null before using
 * them.
 */
#include "hill/BossMonsterVisuals.h"

#include "data/HillData.h"
#include "hill/CurrentHill.h"
#include "ui/AnimatedSprite.h"

#include "engine/animation/Animation.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

#include <string>
#include <utility>

namespace squelbo {
namespace {

// Loaded by the first boss and kept: every boss wears the same two.
struct SharedMaterials {
    std::shared_ptr<engine::Material> Main;
    std::shared_ptr<engine::Material> Defeated;
};

// A local static is built on first use, so neither the reset below nor an early caller depends on
// the order in which globals are set up.
SharedMaterials& Shared() {
    static SharedMaterials shared;
    return shared;
}

// Content belongs to one engine's store, so a test's next engine loads its own.
const engine::StaticResetFunction resetShared([] { Shared() = SharedMaterials{}; });

bool LoadInto(std::shared_ptr<engine::Material>& slot, std::string_view path) {
    // Loads only into an empty slot. A failed load leaves the slot empty, so the next boss tries
    // again.
    if (!slot) {
        slot = engine::ContentStore::Instance().Load<engine::Material>(path);
    }
    return slot != nullptr;
}

bool BeastDefeated() {
    const CurrentHill* hill = CurrentHill::Instance();
    const HillData* record = hill != nullptr ? hill->ProgressData() : nullptr;
    // No hill or no saved record counts as undefeated; a count of 1 is enough for the defeated
    // look.
    return record != nullptr && record->BeastDefeatedCount > 0;
}

} // namespace

// Each caller returns false right after this, which makes Initialise fail and keeps BossMonster
// from storing these visuals.
void BossMonsterVisuals::SetupError(const std::string& message) {
    engine::Logger::Instance().Write(engine::LogLevel::Error, message, GetObject().Name());
    SetEnabled(false);
}

bool BossMonsterVisuals::Initialise() {
    // The order matters: InitModel already chooses a material, so the shared ones have to be
    // loaded by then.
    if (!LoadSharedMaterials() || !InitModel() || !InitSpriteAnimation()) {
        return false;
    }
    // The ApplyFrame inside InitModel ran before there was a sprite and changed nothing, so the
    // first frame is applied here.
    ApplyFrame();
    _currentPlayingAnim.clear();
    return true;
}

bool BossMonsterVisuals::LoadSharedMaterials() {
    SharedMaterials& shared = Shared();
    for (const auto& [slot, path] : {std::pair{&shared.Main, MainMaterialResourcePath},
                                     std::pair{&shared.Defeated, DefeatedMaterialResourcePath}}) {
        // The first path that fails ends the setup, so at most one of the two is reported.
        if (!LoadInto(*slot, path)) {
            SetupError(engine::Format("Path not found :{0}", path));
            return false;
        }
    }
    return true;
}

bool BossMonsterVisuals::InitModel() {
    if (!Model || Model->Root() == nullptr) {
        SetupError(engine::Format("Model is missing from BossMonsterVisuals {0}", GetObject().Name()));
        return false;
    }
    engine::Object* model = engine::World::Current().Clone(*Model->Root(), &GetObject()).Get();
    model->SetName("Model");
    model->GetTransform().SetLocalPosition({});
    model->GetTransform().SetLocalRotation({});
    _modelObject = model;
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        const std::string& name = renderer->GetObject().Name();
        // The first renderer with a matching name wins; later ones of the same name are ignored.
        if (name == FrontMeshName && !_frontObject) {
            _frontObject = &renderer->GetObject();
        } else if (name == SideMeshName && !_sideObject) {
            _sideObject = &renderer->GetObject();
        }
    }
    // Only the front quad is required. Without a side quad the boss keeps its front view, even in
    // flight.
    if (!_frontObject) {
        SetupError(engine::Format("BossMonsterVisuals {0} needs a {1} node", GetObject().Name(), FrontMeshName));
        return false;
    }
    _renderers.clear();
    for (engine::Object* object : {_frontObject.Get(), _sideObject.Get()}) {
        if (object != nullptr) {
            _renderers.emplace_back(object->GetComponent<engine::Renderer>());
        }
    }
    // Needs the renderer list filled above, since it makes one material for each entry.
    ChooseMaterial(false);
    ShowFrontView();
    return true;
}

bool BossMonsterVisuals::InitSpriteAnimation() {
    if (!AnimatedSpriteTemplate || AnimatedSpriteTemplate->Root() == nullptr) {
        SetupError(engine::Format("AnimatedSprite is missing from BossMonsterVisuals {0}", GetObject().Name()));
        return false;
    }
    engine::World& world = engine::World::Current();
    engine::Object* clone = world.Clone(*AnimatedSpriteTemplate->Root(), &GetObject()).Get();
    squelbo::AnimatedSprite* sprite = clone->GetComponentInChildren<squelbo::AnimatedSprite>(true);
    if (sprite == nullptr) {
        // The clone is already in the world under the boss, so it is removed before the setup
        // gives up.
        world.Destroy(clone);
        SetupError(engine::Format("AnimatedSpriteTemplate {0} does not have an AnimatedSprite component on object {1}",
                                  AnimatedSpriteTemplate->Root()->Name(), GetObject().Name()));
        return false;
    }
    clone->SetName("SpriteAnim");
    _animatedSprite = sprite;
    return true;
}

// The copies are made only when the choice changes, so a walk that starts on the same material
// as the last allocates nothing.
void BossMonsterVisuals::ChooseMaterial(bool forceDefeated) {
    // Forcing lasts for one call only. With a defeat count of 0, a death shows the defeated
    // material and the next walk, which does not force it, goes back to the main one.
    const bool defeated = forceDefeated || BeastDefeated();
    // The flag is needed for the first call: _defeatedShown starts as false, so a first choice of
    // the main material would otherwise look already made and leave no materials to animate.
    if (_materialChosen && defeated == _defeatedShown) {
        return;
    }
    const std::shared_ptr<engine::Material>& shared = defeated ? Shared().Defeated : Shared().Main;
    _animatedMaterials.clear();
    for (const engine::Ref<engine::Renderer>& handle : _renderers) {
        engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr) {
            continue;
        }
        if (shared) {
            renderer->SetSharedMaterial(shared);
        }
        // Taken after the shared material is set, so the copy is of the new choice. Frames are
        // written to these copies, which leaves the shared material as loaded.
        _animatedMaterials.push_back(renderer->Material());
    }
    _materialChosen = true;
    _defeatedShown = defeated;
    // Fresh copies carry no flip-book frame yet, so the current one is applied at once instead of
    // at the next OnFrame.
    ApplyFrame();
}

void BossMonsterVisuals::ShowFrontView() { ShowView(true); }
void BossMonsterVisuals::ShowSideView() { ShowView(false); }

void BossMonsterVisuals::ShowView(bool front) {
    engine::Object* frontObject = _frontObject.Get();
    engine::Object* sideObject = _sideObject.Get();
    // With either quad missing nothing is switched, as hiding the only one would make the boss
    // vanish.
    if (frontObject == nullptr || sideObject == nullptr) {
        return;
    }
    frontObject->SetActive(front);
    sideObject->SetActive(!front);
}

// Inside the class this name hides the type of the same name, which is why the methods here write
// squelbo::AnimatedSprite.
AnimatedSprite* BossMonsterVisuals::AnimatedSprite() const { return _animatedSprite.Get(); }

engine::Animation* BossMonsterVisuals::ModelAnimation() const {
    engine::Object* model = _modelObject.Get();
    return model != nullptr ? model->GetComponent<engine::Animation>() : nullptr;
}

// A player on the front quad, separate from the one on the model's root; only the death sequence
// uses it.
engine::Animation* BossMonsterVisuals::FrontAnimation() const {
    engine::Object* front = _frontObject.Get();
    return front != nullptr ? front->GetComponent<engine::Animation>() : nullptr;
}

engine::AnimationState* BossMonsterVisuals::CurrentPlayingAnim() const {
    engine::Animation* animation = ModelAnimation();
    // Null after Initialise or PlayDeathSequence, which clear the name, until PlayAnimation finds
    // a clip again.
    return animation != nullptr && !_currentPlayingAnim.empty() ? animation->State(_currentPlayingAnim) : nullptr;
}

// The flip-book plays the name even when the model has no clip for it, so an animation may exist
// in the sprite alone.
void BossMonsterVisuals::PlayAnimation(std::string_view name) {
    if (engine::Animation* animation = ModelAnimation()) {
        if (engine::AnimationState* state = animation->State(name)) {
            _currentPlayingAnim = name;
            state->SetTime(0);
            // An earlier name without a clip may have left this state at speed 0, where it would
            // stay frozen when played again.
            state->SetSpeed(1);
            animation->Play(name);
        } else if (engine::AnimationState* current = CurrentPlayingAnim()) {
            // Held on its first pose, still sampled.
            current->SetTime(0);
            current->SetSpeed(0);
        }
    }
    ForcePlaySpriteAnimation(name);
}

void BossMonsterVisuals::PlayAnimationWithCallBack(std::string_view name, std::function<void()> callback) {
    // Replaces a callback that is still waiting, which is then never called.
    SetCallBack(std::move(callback));
    PlayAnimation(name);
}

// Leaves the current clip's name and a waiting callback in place.
void BossMonsterVisuals::PauseAnimation() {
    if (engine::Animation* animation = ModelAnimation()) {
        animation->Stop();
    }
    if (squelbo::AnimatedSprite* sprite = AnimatedSprite()) {
        sprite->Stop();
    }
}

void BossMonsterVisuals::ForcePlaySpriteAnimation(std::string_view name) {
    if (squelbo::AnimatedSprite* sprite = AnimatedSprite()) {
        sprite->ForcePlay(name);
    }
}

void BossMonsterVisuals::PlayDeathSequence() {
    if (engine::Animation* animation = ModelAnimation()) {
        // Stopped so that the model's own clip does not move the quad while the death clip plays.
        animation->Stop();
    }
    _currentPlayingAnim.clear();
    engine::Animation* front = FrontAnimation();
    // If the die clip cannot start, there is nothing to undo and the reset clip is not queued.
    if (front == nullptr || !front->Play(DieAnimName)) {
        return;
    }
    front->PlayQueued(ResetAnimName);
}

bool BossMonsterVisuals::FinishedShowingDeathSequence() const {
    engine::Animation* front = FrontAnimation();
    // A die clip shorter than the limit ends the sequence when it stops playing, so the queued
    // reset clip does not count as part of it.
    if (front == nullptr || !front->IsPlaying(DieAnimName)) {
        return true;
    }
    const engine::AnimationState* state = front->State(DieAnimName);
    // A die clip of 8 seconds counts as shown from 5 seconds on, while it is still playing.
    return state == nullptr || state->Time() >= DeathSequenceSeconds;
}

void BossMonsterVisuals::OnFrame() {
    const squelbo::AnimatedSprite* sprite = AnimatedSprite();
    // Without a sprite nothing can finish, so a waiting callback is not called either.
    if (sprite == nullptr) {
        return;
    }
    if (_animCallBack && sprite->Finished()) {
        // Taken out first: the callback may set the next one.
        std::function<void()> callback = std::exchange(_animCallBack, {});
        callback();
    }
    // Comes after the callback, so an animation started there already shows in this frame.
    ApplyFrame();
}

void BossMonsterVisuals::ApplyFrame() {
    const squelbo::AnimatedSprite* sprite = AnimatedSprite();
    const FrameData* frame = sprite != nullptr ? sprite->CurrentFrameData() : nullptr;
    // Without a frame the materials keep what was last applied.
    if (frame == nullptr) {
        return;
    }
    // The hidden quad's material is updated too, so a change of view shows the current frame at
    // once.
    for (const std::shared_ptr<engine::Material>& material : _animatedMaterials) {
        if (sprite->ScaleInCode) {
            frame->ApplyToMaterialWithScale(*material);
        } else {
            frame->ApplyToMaterial(*material);
        }
    }
}

} // namespace squelbo
