#pragma once

#include "engine/core/Component.h"
#include "engine/math/Colour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Object;

// Base of everything the widget camera draws: a coloured rectangle of the given size around
// its pivot. Higher depth draws over lower depth and takes the pointer first.
class Widget : public Component {
public:
    int _Depth = 0;
    Colour _Colour = Colour::White;
    float _Width = 100;
    float _Height = 100;
    Vector2 _Pivot{0.5f, 0.5f}; // 0..1 across the rectangle; (0.5, 0.5) is its centre

    int Depth() const { return _Depth; }
    void SetDepth(int depth) { _Depth = depth; }
    const Colour& GetColour() const { return _Colour; }
    void SetColour(const Colour& colour) { _Colour = colour; }
    float Alpha() const { return _Colour.a; }
    void SetAlpha(float alpha) { _Colour.a = alpha; }
    float Width() const { return _Width; }
    float Height() const { return _Height; }
    void SetSize(float width, float height);
    Vector2 Pivot() const { return _Pivot; }
    void SetPivot(Vector2 pivot) { _Pivot = pivot; }

    // Enabled, on an active object, and no panel on this object or above it is disabled.
    bool IsShown() const;
    // The colour's alpha times the alpha of every panel on this object and above it.
    float EffectiveAlpha() const;

    // The depth that orders hits on the object: its first widget's, else the nearest
    // ancestor's, else 0.
    static int DepthOf(const Object& object);
};

} // namespace engine
