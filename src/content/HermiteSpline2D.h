#pragma once

#include "engine/math/Vector2.h"

#include <functional>

namespace squelbo {

// One cubic Hermite segment in the plane: end points P0 (t = 0), P1 (t = 1) and the tangents there.
// t is never clamped, so values outside 0..1 extrapolate the same cubic.
class HermiteSpline2D {
public:
    // The quantity GetMinimumT makes as small as it can, e.g. a distance from pos.
    using MinimiseFunc = std::function<float(engine::Vector2 pos, engine::Vector2 posOnSpline)>;

    HermiteSpline2D() = default;
    HermiteSpline2D(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 r0, engine::Vector2 r1);

    void Set(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 r0, engine::Vector2 r1);
    bool Initialised() const { return _initialised; }

    engine::Vector2 PointAt(float t) const;
    // The first derivative with respect to t, not normalised.
    engine::Vector2 TangentAt(float t) const;
    engine::Vector2 Get2ndDerivateAt(float t) const;

    engine::Vector2 GetBezierControlPoint0() const { return R0 / 3.0f; }
    engine::Vector2 GetBezierControlPoint1() const { return R1 / -3.0f; }

    // A step search from start with min as the first and the smallest step; returns the best t found
    // (possibly outside 0..1), its function value in result and its point in resultPos.
    float GetMinimumT(const MinimiseFunc& func, engine::Vector2 pos, float start, float min, float& result,
                      engine::Vector2& resultPos) const;

    engine::Vector2 P0;
    engine::Vector2 P1;
    engine::Vector2 R0;
    engine::Vector2 R1;

private:
    void CheckInitialised() const;

    bool _initialised = false;
};

} // namespace squelbo
