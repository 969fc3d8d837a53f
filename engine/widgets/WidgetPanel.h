#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

// Groups the widgets below it: disabling the panel hides them, and its alpha fades them.
class WidgetPanel : public Component {
public:
    float _Alpha = 1;

    float Alpha() const { return _Alpha; }
    void SetAlpha(float alpha) { _Alpha = alpha; }

    // This panel's alpha times that of every panel above it.
    float EffectiveAlpha() const;

    // Every panel on the object and its ancestors is enabled.
    static bool PanelsEnabled(const Object& object);
    // Product of the alphas of every panel on the object and its ancestors.
    static float PanelsAlpha(const Object& object);
};

} // namespace engine
