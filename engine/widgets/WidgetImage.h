#pragma once

#include "engine/widgets/Widget.h"

#include <string>
#include <utility>

namespace engine {

// A full-screen picture, from an atlas sprite's name or a texture path. The texture's pixel
// size is filled in by whoever loads it, so game code can fit the picture by its local scale.
class WidgetImage : public Widget {
public:
    std::string _Sprite;
    std::string _Texture; // content path

    const std::string& Sprite() const { return _Sprite; }
    void SetSprite(std::string sprite) { _Sprite = std::move(sprite); }
    const std::string& Texture() const { return _Texture; }
    void SetTexture(std::string texture) { _Texture = std::move(texture); }

    // 0 until the texture's size is known.
    int TextureWidth() const { return _textureWidth; }
    int TextureHeight() const { return _textureHeight; }
    void SetTextureSize(int width, int height) {
        _textureWidth = width;
        _textureHeight = height;
    }

private:
    int _textureWidth = 0;
    int _textureHeight = 0;
};

} // namespace engine
