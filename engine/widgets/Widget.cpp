/*
 * Combines a widget's own state with that of the panels above it, and finds the depth an object
 * takes from the nearest widget.
 */
#include "engine/widgets/Widget.h"

#include "engine/core/Object.h"
#include "engine/widgets/WidgetPanel.h"

namespace engine {

void Widget::SetSize(float width, float height) {
    Width = width;
    Height = height;
}

bool Widget::IsShown() const {
    return IsActiveAndEnabled() && WidgetPanel::PanelsEnabled(GetObject());
}

float Widget::EffectiveAlpha() const { return Colour.a * WidgetPanel::PanelsAlpha(GetObject()); }

int Widget::DepthOf(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        // A widget with depth 0 still ends the search, so it hides its ancestors' depths.
        if (const Widget* widget = at->GetComponent<Widget>()) {
            return widget->Depth;
        }
    }
    return 0;
}

} // namespace engine
