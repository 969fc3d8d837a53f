#include "engine/particles/EffectClones.h"

#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Kept {
    Ref<Object> Source;
    Ref<Object> Clone;
    bool Free = false;
};

std::vector<Kept>& AllKept() {
    static std::vector<Kept> kept;
    static StaticResetFunction reset([] { AllKept().clear(); });
    return kept;
}

// Entries whose clone was destroyed some other way (a scene unloaded under it) go. A kept clone
// whose source has gone can never be taken again, so it is destroyed rather than forgotten at
// the root of the world; one still playing is destroyed when it ends, as it is no longer kept.
void Prune(std::vector<Kept>& kept) {
    for (const Kept& entry : kept) {
        if (entry.Free && entry.Clone && !entry.Source) {
            World::Current().Destroy(entry.Clone);
        }
    }
    kept.erase(std::remove_if(kept.begin(), kept.end(), [](const Kept& entry) { return !entry.Clone || !entry.Source; }),
               kept.end());
}

} // namespace

Object& EffectClones::Clone(const Object& source, const Vector3& position, const Quaternion& rotation, Object* parent) {
    std::vector<Kept>& kept = AllKept();
    for (Kept& entry : kept) {
        Object* clone = entry.Clone.Get();
        if (!entry.Free || clone == nullptr || entry.Source.Get() != &source) {
            continue;
        }
        entry.Free = false;
        clone->SetParent(parent);
        clone->GetTransform().SetPosition(position);
        clone->GetTransform().SetRotation(rotation);
        clone->SetActive(true);
        return *clone;
    }
    Prune(kept);
    Object& clone = *World::Current().Clone(source, parent, position, rotation).Get();
    kept.push_back({Ref<Object>(const_cast<Object*>(&source)), Ref<Object>(&clone), false});
    return clone;
}

void EffectClones::Reserve(const Object& source, int count) {
    std::vector<Kept>& kept = AllKept();
    Prune(kept);
    int existing = static_cast<int>(
        std::count_if(kept.begin(), kept.end(), [&](const Kept& entry) { return entry.Source.Get() == &source; }));
    World& world = World::Current();
    for (; existing < count; ++existing) {
        // Made inactive before it goes live, so it waits without playing once.
        Object& copy = *world.CopyInert(source);
        copy.SetName(source.Name() + "(Clone)");
        copy.SetActive(false);
        world.MakeLive(copy, source.SceneName());
        // Its first play comes in the middle of a frame.
        for (ParticleEffect* effect : copy.GetComponentsInChildren<ParticleEffect>(true)) {
            effect->KeepRoom();
        }
        kept.push_back({Ref<Object>(const_cast<Object*>(&source)), Ref<Object>(&copy), true});
    }
}

bool EffectClones::Release(Object& clone) {
    for (Kept& entry : AllKept()) {
        if (entry.Clone.Get() != &clone || entry.Free) {
            continue;
        }
        if (!entry.Source) {
            return false;
        }
        entry.Free = true;
        clone.SetActive(false);
        clone.SetParent(nullptr);
        return true;
    }
    return false;
}

int EffectClones::FreeCount() {
    const std::vector<Kept>& kept = AllKept();
    return static_cast<int>(std::count_if(kept.begin(), kept.end(), [](const Kept& entry) { return entry.Free && entry.Clone; }));
}

} // namespace engine
