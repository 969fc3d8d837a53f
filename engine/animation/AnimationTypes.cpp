/*
 * Makes the animation components, records and enumerations known to the registry by name, and ties
 * clip files to their loader.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"

namespace engine {

void RegisterAnimationTypes() {
    Registry& registry = Registry::Instance();
    registry.Enumeration<CullingType>(
        {{"Always", CullingType::Always}, {"BasedOnRenderers", CullingType::BasedOnRenderers}});
    // The same four spellings that ParseWrap accepts in clip files.
    registry.Enumeration<WrapMode>({{"Once", WrapMode::Once},
                                    {"Loop", WrapMode::Loop},
                                    {"PingPong", WrapMode::PingPong},
                                    {"ClampForever", WrapMode::ClampForever}});
    registry.Component<Animation>("Animation");
    registry.Record<AnimatorStateEntry>("AnimatorState");
    registry.Record<AnimatorTransition>("AnimatorTransition");
    registry.Component<Animator>("Animator");
    // The explicit conversion makes the lambda return a pointer to Asset; a clip that fails to
    // load passes through as null, already logged by LoadFile.
    ContentStore::Instance().RegisterLoader(".anim.json", [](const std::string& filePath, const std::string& itemPath) {
        return std::shared_ptr<Asset>(AnimationClip::LoadFile(filePath, itemPath));
    });
}

} // namespace engine
