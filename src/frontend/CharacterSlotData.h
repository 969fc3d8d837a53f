#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {
class Texture;
}

namespace squelbo {

class CastData;

// One creature figure on a station: its renderer wears the cast's icon in the cast's colour.
struct CharacterSlotData {
    CharacterSlotData(engine::Renderer& renderer, const CastData& cast, std::shared_ptr<engine::Texture> icon);

    engine::Ref<engine::Renderer> Renderer;
    const CastData* Cast = nullptr;
};

} // namespace squelbo
