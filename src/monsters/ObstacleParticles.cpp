/*
 * Plays a monster's squash effects from five templates shared by all monsters. Initialise has to
 * run before the effects: it loads the templates if need be, finds the main mesh they are placed
 * at, and clones this monster's own ground splat. DoSplat replays that one object through Go,
 * whereas the other effects take a clone per call through CloneEffect. An effect whose template
 * did not load does nothing when called.
 */
#include "monsters/ObstacleParticles.h"

#include "foundation/InGameComponentManager.h"
#include "monsters/ObstacleSplat.h"
#include "monsters/ObstacleVisuals.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/EffectClones.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

constexpr float SplatHeight = 0.1f;
// The most sparkles a hill plays at once, so none is copied in the middle of a run.
constexpr int BlingCopies = 3;

// The five templates, loaded by the first monster for all; a missing one is reported once and
// its effect is skipped.
struct EffectTemplates {
    std::shared_ptr<engine::Template> Bling;
    std::shared_ptr<engine::Template> Splat;
    std::shared_ptr<engine::Template> Powerup;
    std::shared_ptr<engine::Template> X2;
    std::shared_ptr<engine::Template> X4;
    bool Loaded = false;
};

EffectTemplates& Templates() {
    // Built on the first call, so use from another static's initialiser does not depend on the
    // order in which files are initialised.
    static EffectTemplates templates;
    return templates;
}

// Replacing the whole struct also clears Loaded, so the next Initialise after a reset loads the
// templates again.
const engine::StaticResetFunction resetTemplates([] { Templates() = EffectTemplates{}; });

std::shared_ptr<engine::Template> LoadEffect(std::string_view path) {
    auto loaded = engine::ContentStore::Instance().Load<engine::Template>(path);
    // A template without a root is treated as missing, since the callers dereference Root() after
    // checking just the template pointer.
    if (!loaded || loaded->Root() == nullptr) {
        engine::LogError(engine::Format("Path not found :{0}", path));
        return nullptr;
    }
    return loaded;
}

} // namespace

void ObstacleParticles::Initialise() {
    EffectTemplates& templates = Templates();
    if (!templates.Loaded) {
        // Set whatever the loads return, so a missing template is not looked up and reported again
        // by each further monster.
        templates.Loaded = true;
        templates.Bling = LoadEffect(BlingParticleResourcePath);
        templates.Splat = LoadEffect(SplatParticleResourcePath);
        templates.Powerup = LoadEffect(PowerupParticleResourcePath);
        templates.X2 = LoadEffect(X2ParticleResourcePath);
        templates.X4 = LoadEffect(X4ParticleResourcePath);
    }
    if (templates.Bling) {
        engine::EffectClones::Reserve(*templates.Bling->Root(), BlingCopies);
    }
    const ObstacleVisuals* visuals = GetObject().GetComponentInChildren<ObstacleVisuals>(true);
    _characterTransform = visuals != nullptr ? visuals->CharacterTransform() : nullptr;
    _characterObject = _characterTransform != nullptr ? &_characterTransform->GetObject() : nullptr;
    // The sparkle joins the monster while it can be squashed: its room is taken here, not mid-run.
    (_characterObject ? *_characterObject.Get() : GetObject()).ReserveChildren(1);
    // A repeated Initialise keeps the splat it already has instead of cloning a second one.
    if (!templates.Splat || _splat) {
        return;
    }
    // Kept under the run's manager, so it outlives the monster's unspawning.
    InGameComponentManager* manager = InGameComponentManager::Instance();
    engine::Object* splat =
        engine::World::Current().Clone(*templates.Splat->Root(), manager != nullptr ? &manager->GetObject() : nullptr).Get();
    _splat = splat->GetComponent<ObstacleSplat>();
    if (!_splat) {
        engine::LogError(engine::Format("{0} has no ObstacleSplat", SplatParticleResourcePath));
        // The unusable clone is removed at once. _splat stays empty, which DoSplat and OnDestroy
        // both accept.
        engine::World::Current().Destroy(splat);
        return;
    }
    // Done while setting up, so the first Go does not have to play the animation for the first
    // time.
    _splat->Prime();
}

void ObstacleParticles::OnDestroy() {
    // The splat is not a child of the monster, so it would stay behind if it were not destroyed
    // here. The reference may be empty when no splat was made.
    if (ObstacleSplat* splat = _splat.Get()) {
        engine::World::Current().Destroy(&splat->GetObject());
    }
}

ObstacleSplat* ObstacleParticles::Splat() const { return _splat.Get(); }

engine::Vector3 ObstacleParticles::EffectPosition() const {
    // _characterObject is tested before the raw transform pointer is followed; Initialise sets the
    // two together, and both stay empty without a main mesh.
    return _characterObject ? _characterTransform->Position() : GetTransform().Position();
}

engine::Quaternion ObstacleParticles::EffectRotation() const {
    return _characterObject ? _characterTransform->Rotation() : GetTransform().Rotation();
}

void ObstacleParticles::DoSplat(float normalisedSize) {
    ObstacleSplat* splat = _splat.Get();
    if (splat == nullptr) {
        return;
    }
    const engine::Vector3 at = EffectPosition();
    // Takes x and z from the mesh but a fixed height, so a mesh at (3, 1.5, 40) puts the splat at
    // (3, 0.1, 40). The rotation is the monster's own, not the mesh's.
    splat->Go(normalisedSize, Colour, {at.x, SplatHeight, at.z}, GetTransform().Rotation());
}

void ObstacleParticles::DoPowerupSplat() {
    const engine::Vector3 at = EffectPosition();
    CloneEffect(Templates().Powerup, {at.x, SplatHeight, at.z}, GetTransform().Rotation());
}

void ObstacleParticles::DoX2() { CloneEffect(Templates().X2, EffectPosition(), EffectRotation()); }

void ObstacleParticles::DoX4() { CloneEffect(Templates().X4, EffectPosition(), EffectRotation()); }

void ObstacleParticles::DoBling() {
    // Null when the sparkle template is missing, hence the check before parenting. The other
    // cloned effects are not parented and stay where they were placed.
    engine::Object* bling = CloneEffect(Templates().Bling, EffectPosition(), EffectRotation());
    if (bling != nullptr) {
        // Follows the monster as it walks.
        bling->SetParent(_characterObject ? _characterObject.Get() : &GetObject());
    }
}

// Goes through the virtual DoBling, so an override sees this call too.
void ObstacleParticles::MarkSquashable() { DoBling(); }

engine::Object* ObstacleParticles::CloneEffect(const std::shared_ptr<engine::Template>& effect,
                                               const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!effect) {
        return nullptr;
    }
    // Kept and taken again once it ends, so squashes after the first few allocate nothing.
    return &engine::EffectClones::Clone(*effect->Root(), position, rotation);
}

} // namespace squelbo
