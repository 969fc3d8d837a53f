#pragma once

#include "hill/AvalancheColour.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {
class AnimationState;
class Material;
class ParticleEffect;
} // namespace engine

namespace squelbo {

// The avalanche's look, following its front's state: the roller spins and the rubble scrolls
// with the front's speed, dust and chunks fly while it rolls, and its colour follows the mode
// and, in MonsterLove, the level, flashing through a good or bad colour on each change.
class AvalancheVisuals final : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

    // The colour being shown, blended or set.
    const AvalancheColour& CurrentColour() const { return _currentColour; }
    // The materials under the object that take the colour (their renderers' own copies).
    const std::vector<std::shared_ptr<engine::Material>>& MaterialsToColour() const { return _materialsToColour; }

    float RollerSpeedMax = 0;
    float RollerSpeedMin = 0;
    float UV_Roller_SpeedRatio = 0;
    std::vector<engine::Ref<engine::Renderer>> RenderersToScroll;
    engine::Ref<engine::Animation> RollerAnimation;
    AvalancheColour MonsterLoveFinalColour;
    AvalancheColour StandardColour;
    AvalancheColour FlashColourGood;
    AvalancheColour FlashColourBad;
    std::vector<AvalancheColour> MonsterLoveLevelColours;
    float ColourAnimTime = 0;

    template <engine::FieldListOf<AvalancheVisuals> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, RollerSpeedMax);
        ENGINE_FIELD(fields, RollerSpeedMin);
        ENGINE_FIELD(fields, UV_Roller_SpeedRatio);
        ENGINE_FIELD(fields, RenderersToScroll);
        ENGINE_FIELD(fields, RollerAnimation);
        ENGINE_FIELD(fields, MonsterLoveFinalColour);
        ENGINE_FIELD(fields, StandardColour);
        ENGINE_FIELD(fields, FlashColourGood);
        ENGINE_FIELD(fields, FlashColourBad);
        ENGINE_FIELD(fields, MonsterLoveLevelColours);
        ENGINE_FIELD(fields, ColourAnimTime);
    }

private:
    void FindRollerState();
    void FindMaterials();
    void RunParticles(bool rolling);
    void ChooseColour(int level, bool stopped);
    void SetTarget(const AvalancheColour& colour);
    void Blend(float deltaTime);
    void Show(const AvalancheColour& colour);
    void Scroll(float amount);

    std::vector<engine::Ref<engine::ParticleEffect>> _particles;
    engine::AnimationState* _rollerAnimState = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _materialsToColour;
    std::vector<std::shared_ptr<engine::Material>> _materialsToScroll;
    AvalancheColour _currentColour;
    // Which content records are meant, so a colour equal to another in value is still a change.
    const AvalancheColour* _targetColour = nullptr;
    const AvalancheColour* _lastColour = nullptr;
    int _lastColourLevel = 1;
    int _targetColourLevel = 1;
    float _colourChangeTime = 0;
};

} // namespace squelbo
