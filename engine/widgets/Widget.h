#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Colour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Object;

// Base of everything the widget camera draws: a coloured rectangle of the given size around
// its pivot. Higher depth draws over lower depth and takes the pointer first.
class Widget : public Component {
public:
    int Depth = 0;
    engine::Colour Colour = engine::Colour::White;
    float Width = 100;
    float Height = 100;
    Vector2 Pivot{0.5f, 0.5f}; // 0..1 across the rectangle; (0.5, 0.5) is its centre

    template <engine::FieldListOf<Widget> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Depth);
        ENGINE_FIELD(fields, Colour);
        ENGINE_FIELD(fields, Width);
        ENGINE_FIELD(fields, Height);
        ENGINE_FIELD(fields, Pivot);
    }

    void SetDepth(int depth) { Depth = depth; }
    const engine::Colour& GetColour() const { return Colour; }
    void SetColour(const engine::Colour& colour) { Colour = colour; }
    float Alpha() const { return Colour.a; }
    void SetAlpha(float alpha) { Colour.a = alpha; }
    void SetSize(float width, float height);
    void SetPivot(Vector2 pivot) { Pivot = pivot; }

    // Enabled, on an active object, and no panel on this object or above it is disabled.
    bool IsShown() const;
    // The colour's alpha times the alpha of every panel on this object and above it.
    float EffectiveAlpha() const;

    // The depth that orders hits on the object: its first widget's, else the nearest
    // ancestor's, else 0.
    static int DepthOf(const Object& object);
};

} // namespace engine
