#pragma once

#include "engine/widgets/Widget.h"

#include <cstdint>
#include <string>

namespace engine {

enum class WidgetAlignment { Left, Center, Right };

// A widget drawing a line of text with a font.
class WidgetLabel : public Widget {
public:
    std::string _Text;
    std::string _Font;     // content path
    bool _Bold = false;
    std::string _Material; // content path; empty draws with the font's own
    int _FontSize = 20;
    WidgetAlignment _Alignment = WidgetAlignment::Left;

    const std::string& Text() const { return _Text; }
    void SetText(std::string text);
    const std::string& Font() const { return _Font; }
    void SetFont(std::string font);
    bool Bold() const { return _Bold; }
    void SetBold(bool bold);
    const std::string& Material() const { return _Material; }
    void SetMaterial(std::string material);
    int FontSize() const { return _FontSize; }
    void SetFontSize(int size);
    WidgetAlignment Alignment() const { return _Alignment; }
    void SetAlignment(WidgetAlignment alignment);

    // For changes made to the fields directly: tells the renderer to rebuild the text.
    void MarkAsChanged() { ++_changes; }
    std::uint64_t ChangeCount() const { return _changes; }

private:
    std::uint64_t _changes = 0;
};

} // namespace engine
