#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

#include <memory>
#include <utility>

namespace squelbo {

// A straight piece of groove to press into a height map with a stamp texture.
struct GougeSection {
    GougeSection(engine::Vector3 start, engine::Vector3 end, std::shared_ptr<engine::Texture> bumpTexture)
        : Start(start), End(end), BumpTexture(std::move(bumpTexture)) {}

    engine::Vector3 Start;
    engine::Vector3 End;
    std::shared_ptr<engine::Texture> BumpTexture;
};

} // namespace squelbo
