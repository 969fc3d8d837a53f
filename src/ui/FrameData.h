#pragma once

#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace squelbo {

// What one flip-book frame puts into a material: the sheet texture holding the tile and the
// tile's place and size on it in texture coordinates.
struct FrameData {
    std::shared_ptr<engine::Texture> Texture;
    engine::Vector2 Offset;
    engine::Vector2 Scale;

    // Sets the main texture and its offset; the scale stays as the material has it.
    void ApplyToMaterial(engine::Material& material) const;
    void ApplyToMaterialWithScale(engine::Material& material) const;
};

} // namespace squelbo
