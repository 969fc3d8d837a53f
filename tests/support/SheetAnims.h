#pragma once

#include "ui/SpriteAnimationData.h"

#include <memory>
#include <string>

namespace squelbo::test {

// A flip-book over tiles `start` to `end` of one sheet of `tilesX` by `tilesY` equal tiles.
inline SpriteAnimationData SheetAnim(std::string name, std::shared_ptr<engine::Texture> sheet, int tilesX, int tilesY,
                                     int start, int end, int fps = SpriteAnimationData().Fps) {
    SpriteAnimationData data;
    data.Name = std::move(name);
    data.Textures = {std::move(sheet)};
    data.NumTilesX = tilesX;
    data.NumTilesY = tilesY;
    data.Fps = fps;
    data.StartTile = start;
    data.EndTile = end;
    return data;
}

} // namespace squelbo::test
