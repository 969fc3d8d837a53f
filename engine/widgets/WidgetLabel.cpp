/*
 * Setters that store a label's value and raise its change count, by which the renderer can tell
 * that a kept fit is stale.
 */
#include "engine/widgets/WidgetLabel.h"

#include <utility>

namespace engine {

void WidgetLabel::SetText(std::string text) {
    // Setting the same text repeatedly leaves the count alone; the other setters raise it even for
    // an equal value.
    if (text != Text) {
        Text = std::move(text);
        MarkAsChanged();
    }
}

void WidgetLabel::SetFont(std::string font) {
    Font = std::move(font);
    MarkAsChanged();
}

void WidgetLabel::SetBold(bool bold) {
    Bold = bold;
    MarkAsChanged();
}

void WidgetLabel::SetMaterial(std::string material) {
    Material = std::move(material);
    MarkAsChanged();
}

void WidgetLabel::SetFontSize(int size) {
    FontSize = size;
    MarkAsChanged();
}

void WidgetLabel::SetAlignment(WidgetAlignment alignment) {
    Alignment = alignment;
    MarkAsChanged();
}

} // namespace engine
