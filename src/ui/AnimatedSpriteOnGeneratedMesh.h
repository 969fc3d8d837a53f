#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {
class Mesh;
}

namespace squelbo {

class AnimatedSprite;

// Gives an object without geometry a flip-book quad: a single quad as wide and long as the
// object's local scale x and y, drawn with its own copy of Material, which shows the frame of the
// AnimatedSprite on the same object. The quad's texture coordinates run from its bottom edge, so
// the tile's offset is moved down by one tile.
class AnimatedSpriteOnGeneratedMesh final : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override { ShowFrame(); }
    // After the sprite has advanced this frame.
    void OnLateFrame() override { ShowFrame(); }

    const std::shared_ptr<engine::Mesh>& GeneratedMesh() const { return _mesh; }
    // The renderer's own copy of Material, which every frame is written into.
    const std::shared_ptr<engine::Material>& DrawnMaterial() const { return _drawnMaterial; }

    std::shared_ptr<engine::Material> Material;

    template <engine::FieldListOf<AnimatedSpriteOnGeneratedMesh> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Material);
    }

private:
    void ShowFrame();

    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _drawnMaterial;
    engine::Ref<AnimatedSprite> _animatedSprite;
};

} // namespace squelbo
