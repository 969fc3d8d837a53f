#include "engine/widgets/WidgetLabel.h"

#include <utility>

namespace engine {

void WidgetLabel::SetText(std::string text) {
    if (text != _Text) {
        _Text = std::move(text);
        MarkAsChanged();
    }
}

void WidgetLabel::SetFont(std::string font) {
    _Font = std::move(font);
    MarkAsChanged();
}

void WidgetLabel::SetBold(bool bold) {
    _Bold = bold;
    MarkAsChanged();
}

void WidgetLabel::SetMaterial(std::string material) {
    _Material = std::move(material);
    MarkAsChanged();
}

void WidgetLabel::SetFontSize(int size) {
    _FontSize = size;
    MarkAsChanged();
}

void WidgetLabel::SetAlignment(WidgetAlignment alignment) {
    _Alignment = alignment;
    MarkAsChanged();
}

} // namespace engine
