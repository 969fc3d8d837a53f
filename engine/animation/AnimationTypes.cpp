#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/particles/ParticleTypes.h"

namespace engine {

void RegisterAnimationTypes() {
    Registry& registry = Registry::Instance();
    registry.Enumeration<CullingType>(
        {{"Always", CullingType::Always}, {"BasedOnRenderers", CullingType::BasedOnRenderers}});
    registry.Enumeration<WrapMode>({{"Once", WrapMode::Once},
                                    {"Loop", WrapMode::Loop},
                                    {"PingPong", WrapMode::PingPong},
                                    {"ClampForever", WrapMode::ClampForever}});
    registry.Component<Animation>("Animation")
        .Field("_Clips", &Animation::_Clips)
        .Field("_DefaultClip", &Animation::_DefaultClip)
        .Field("_PlayAutomatically", &Animation::_PlayAutomatically)
        .Field("_CullingType", &Animation::_CullingType);
    registry.Record<AnimatorStateEntry>("AnimatorState")
        .Field("_Name", &AnimatorStateEntry::_Name)
        .Field("_Clip", &AnimatorStateEntry::_Clip);
    registry.Record<AnimatorTransition>("AnimatorTransition")
        .Field("_From", &AnimatorTransition::_From)
        .Field("_To", &AnimatorTransition::_To)
        .Field("_Parameter", &AnimatorTransition::_Parameter)
        .Field("_Value", &AnimatorTransition::_Value);
    registry.Component<Animator>("Animator")
        .Field("_States", &Animator::_States)
        .Field("_Transitions", &Animator::_Transitions)
        .Field("_DefaultState", &Animator::_DefaultState);
    ContentStore::Instance().RegisterLoader(".anim.json", [](const std::string& filePath, const std::string& itemPath) {
        return std::shared_ptr<Asset>(AnimationClip::LoadFile(filePath, itemPath));
    });
    RegisterParticleTypes();
}

} // namespace engine
