#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Colour.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Text drawn in the world with a font's material. Headless layout is fixed: each character is
// half an em wide and each line one em tall, an em being FontSize / 10 units at character size 1.
class TextMesh : public Renderer {
public:
    // The font's material becomes the renderer's when it has none yet.
    void SetFont(std::shared_ptr<engine::Font> font);
    float EmSize() const;
    int LineCount() const;
    // The longest line, in characters (code points).
    int LongestLine() const;
    std::optional<engine::Bounds> LocalBounds() const override;

    void OnCreate() override;

    std::string Text;
    std::shared_ptr<engine::Font> Font;
    int FontSize = 0; // 0: the font's own size
    float CharacterSize = 1;
    engine::FontStyle FontStyle = engine::FontStyle::Normal;
    engine::Colour Colour = engine::Colour::White;
    TextAnchor Anchor = TextAnchor::UpperLeft;
    TextAlignment Alignment = TextAlignment::Left;

    template <engine::FieldListOf<TextMesh> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Text);
        ENGINE_FIELD(fields, Font);
        ENGINE_FIELD(fields, FontSize);
        ENGINE_FIELD(fields, CharacterSize);
        ENGINE_FIELD(fields, FontStyle);
        ENGINE_FIELD(fields, Colour);
        ENGINE_FIELD(fields, Anchor);
        ENGINE_FIELD(fields, Alignment);
    }
};

} // namespace engine
