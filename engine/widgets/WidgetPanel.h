#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace engine {

class Object;

// Groups the widgets below it: disabling the panel hides them, and its alpha fades them.
class WidgetPanel : public Component {
public:
    float Alpha = 1;

    template <engine::FieldListOf<WidgetPanel> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Alpha);
    }

    void SetAlpha(float alpha) { Alpha = alpha; }

    // This panel's alpha times that of every panel above it.
    float EffectiveAlpha() const;

    // Every panel on the object and its ancestors is enabled.
    static bool PanelsEnabled(const Object& object);
    // Product of the alphas of every panel on the object and its ancestors.
    static float PanelsAlpha(const Object& object);
};

} // namespace engine
