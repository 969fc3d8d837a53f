#pragma once

#include "content/HSVColour.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <limits>
#include <memory>

namespace engine {
class Material;
}

namespace squelbo {

class AnimatedSprite;

// The lump of clay in the machine's open mouth, bigger for a dearer item.
class QuibMouthClayObjects {
public:
    static constexpr std::array<float, 12> ClaySizePerFrame{
        1, 5, 10, 15, 25, 40, 70, 100, 150, 200, 300, std::numeric_limits<float>::max()};

    // The first frame whose size covers the cost.
    static int ClaySizeFrameForCost(float cost);

    void Initialise();
    void Open(float cost);
    void UseColour(const HSVColour& colour);
    void Close() {}
    // None until initialised with a lump and its template.
    const AnimatedSprite* SizeAnimation() const;
    const std::shared_ptr<engine::Material>& LumpMaterial() const { return _mainMaterial; }

    engine::Ref<engine::Object> MainObject;
    std::shared_ptr<engine::Template> ClaySizeAnimTemplate;

    template <engine::FieldListOf<QuibMouthClayObjects> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MainObject);
        ENGINE_FIELD_AS_IS(fields, ClaySizeAnimTemplate);
    }

private:
    std::shared_ptr<engine::Material> _mainMaterial;
    engine::Ref<AnimatedSprite> _claySizeAnim;
};

} // namespace squelbo
