#pragma once

#include "engine/content/FieldList.h"
#include "engine/widgets/Widget.h"

#include <string>
#include <utility>

namespace engine {

// A full-screen picture, from an atlas sprite's name or a texture path. The texture's pixel
// size is filled in by whoever loads it, so game code can fit the picture by its local scale.
class WidgetImage : public Widget {
public:
    std::string Sprite;
    std::string Texture; // content path

    template <engine::FieldListOf<WidgetImage> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Sprite);
        ENGINE_FIELD(fields, Texture);
    }

    void SetSprite(std::string sprite) { Sprite = std::move(sprite); }
    void SetTexture(std::string texture) { Texture = std::move(texture); }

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
