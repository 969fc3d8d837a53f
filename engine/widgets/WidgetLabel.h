#pragma once

#include "engine/content/FieldList.h"
#include "engine/widgets/Widget.h"

#include <cstdint>
#include <string>

namespace engine {

enum class WidgetAlignment { Left, Center, Right };

// A widget drawing a line of text with a font.
class WidgetLabel : public Widget {
public:
    std::string Text;
    std::string Font;     // content path
    bool Bold = false;
    std::string Material; // content path; empty draws with the font's own
    int FontSize = 20;
    WidgetAlignment Alignment = WidgetAlignment::Left;
    // Breaks lines at spaces to keep the text within the label's width.
    bool Wrap = false;
    // Draws the text smaller rather than past the label's width (or, wrapped, its height).
    bool ShrinkToFit = false;

    template <engine::FieldListOf<WidgetLabel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Text);
        ENGINE_FIELD(fields, Font);
        ENGINE_FIELD(fields, Bold);
        ENGINE_FIELD(fields, Material);
        ENGINE_FIELD(fields, FontSize);
        ENGINE_FIELD(fields, Alignment);
        ENGINE_FIELD(fields, Wrap);
        ENGINE_FIELD(fields, ShrinkToFit);
    }

    void SetText(std::string text);
    void SetFont(std::string font);
    void SetBold(bool bold);
    void SetMaterial(std::string material);
    void SetFontSize(int size);
    void SetAlignment(WidgetAlignment alignment);

    // For changes made to the fields directly: tells the renderer to rebuild the text.
    void MarkAsChanged() { ++_changes; }
    std::uint64_t ChangeCount() const { return _changes; }

    // The renderer's fitted scale, kept for the change and box it was fitted to so a label that
    // stays the same is not laid out twice a frame.
    struct Fit {
        std::uint64_t Changes = ~std::uint64_t{0};
        float Width = 0;
        float Height = 0;
        float Scale = 1;
    };
    mutable Fit Fitted;

private:
    std::uint64_t _changes = 0;
};

} // namespace engine
