/*
 * Combines panel state by walking from an object up through its parents.
 */
#include "engine/widgets/WidgetPanel.h"

#include "engine/core/Object.h"

namespace engine {

float WidgetPanel::EffectiveAlpha() const {
    const Object* parent = GetObject().Parent();
    // Starts at the parent because this panel's own alpha is already the first factor: 0.5 below a
    // panel of 0.5 gives 0.25.
    return Alpha * (parent == nullptr ? 1.0f : PanelsAlpha(*parent));
}

bool WidgetPanel::PanelsEnabled(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        for (const WidgetPanel* panel : at->GetComponents<WidgetPanel>()) {
            if (!panel->Enabled()) {
                return false;
            }
        }
    }
    return true;
}

float WidgetPanel::PanelsAlpha(const Object& object) {
    float alpha = 1;
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        for (const WidgetPanel* panel : at->GetComponents<WidgetPanel>()) {
            // Disabled panels still count here; only PanelsEnabled looks at that switch.
            alpha *= panel->Alpha;
        }
    }
    return alpha;
}

} // namespace engine
