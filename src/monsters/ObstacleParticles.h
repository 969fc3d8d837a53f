#pragma once

#include "content/HSVColour.h"

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string_view>

namespace engine {
class Transform;
} // namespace engine

namespace squelbo {

class ObstacleSplat;

// The effects of a squash and of becoming squashable: the monster's own ground splat, and
// clones of self-ending effects (power-up splat, x2, x4, sparkle) the game never destroys. The
// effects are virtual so that a test's stand-in can watch them.
class ObstacleParticles : public engine::Component {
public:
    static constexpr std::string_view BlingParticleResourcePath = "Obstacles/Particles/Bling";
    static constexpr std::string_view SplatParticleResourcePath = "Obstacles/Templates/GroundSplat";
    static constexpr std::string_view PowerupParticleResourcePath = "Obstacles/Particles/PowerPlayParticle";
    static constexpr std::string_view X2ParticleResourcePath = "Obstacles/Particles/X2particle";
    static constexpr std::string_view X4ParticleResourcePath = "Obstacles/Particles/X4particle";

    virtual void Initialise();
    virtual void DoSplat(float normalisedSize);
    virtual void DoPowerupSplat();
    virtual void DoX2();
    virtual void DoX4();
    virtual void DoBling();
    // A sparkle where the monster has just become squashable.
    void MarkSquashable();

    // This monster's ground splat; none without a splat template.
    ObstacleSplat* Splat() const;

    void OnDestroy() override;

    // The colour of the current spawn, for the splat.
    HSVColour Colour;

private:
    // The main mesh's place, or the monster's own when its visuals have no main mesh.
    engine::Vector3 EffectPosition() const;
    engine::Quaternion EffectRotation() const;
    engine::Object* CloneEffect(const std::shared_ptr<engine::Template>& effect, const engine::Vector3& position,
                                const engine::Quaternion& rotation);

    engine::Transform* _characterTransform = nullptr;
    engine::Ref<engine::Object> _characterObject;
    engine::Ref<ObstacleSplat> _splat;
};

} // namespace squelbo
