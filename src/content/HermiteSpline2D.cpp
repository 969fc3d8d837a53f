/*
 * Evaluates a cubic curve and its first two derivatives from two end points and two tangents, and
 * searches along it for the t that gives a caller's function its smallest nearby value. Set, or
 * the constructor that calls it, has to run first; until then each evaluation logs an error.
 */
#include "content/HermiteSpline2D.h"

#include "engine/core/Log.h"

namespace squelbo {

using engine::Vector2;

HermiteSpline2D::HermiteSpline2D(Vector2 p0, Vector2 p1, Vector2 r0, Vector2 r1) { Set(p0, p1, r0, r1); }

void HermiteSpline2D::Set(Vector2 p0, Vector2 p1, Vector2 r0, Vector2 r1) {
    P0 = p0;
    P1 = p1;
    R0 = r0;
    R1 = r1;
    _initialised = true;
}

void HermiteSpline2D::CheckInitialised() const {
    // Reported but still evaluated: callers read the (zero) result rather than a substitute.
    if (!_initialised) {
        engine::LogError("unitialised spline");
    }
}

Vector2 HermiteSpline2D::PointAt(float t) const {
    CheckInitialised();
    const float s = t * t;
    const float c = s * t;
    // The four weights are 1, 0, 0, 0 at t = 0 and 0, 1, 0, 0 at t = 1, so the curve meets both
    // end points. At t = 0.5 they are 0.5, 0.5, 0.125 and -0.125.
    return (2 * c - 3 * s + 1) * P0 + (3 * s - 2 * c) * P1 + (c - 2 * s + t) * R0 + (c - s) * R1;
}

Vector2 HermiteSpline2D::TangentAt(float t) const {
    CheckInitialised();
    // A zero tangent is only logged; the derivative is still worked out and returned.
    if (R0.SqrLength() == 0 || R1.SqrLength() == 0) {
        engine::LogError("Zero tangents in spline");
    }
    const float s = t * t;
    return (6 * s - 6 * t) * P0 + (6 * t - 6 * s) * P1 + (3 * s - 4 * t + 1) * R0 + (3 * s - 2 * t) * R1;
}

Vector2 HermiteSpline2D::Get2ndDerivateAt(float t) const {
    CheckInitialised();
    // At t = 0.5 the end points cancel out and the result is R1 - R0.
    return (12 * t - 6) * P0 + (6 - 12 * t) * P1 + (6 * t - 4) * R0 + (6 * t - 2) * R1;
}

float HermiteSpline2D::GetMinimumT(const MinimiseFunc& func, Vector2 pos, float start, float min, float& result,
                                   Vector2& resultPos) const {
    float best = start;
    const auto take = [&](float t, Vector2 point, float value) {
        best = t;
        resultPos = point;
        result = value;
    };
    // Evaluates t into probePoint/probeValue so a taken probe needs no second evaluation.
    Vector2 probePoint;
    float probeValue = 0;
    const auto probe = [&](float t) {
        probePoint = PointAt(t);
        probeValue = func(pos, probePoint);
        return probeValue;
    };

    probe(start);
    take(start, probePoint, probeValue);

    float direction = -1;
    // Picks the search direction: forward if one step ahead is no worse than the start, a tie
    // included, otherwise backward.
    if (probe(start + min) <= result) {
        take(start + min, probePoint, probeValue);
        direction = 1;
    }

    float t = best + direction * min;
    // Written as a negated test so that a NaN value also ends the search here.
    if (!(probe(t) < result)) {
        return best;
    }

    float step = min;
    // Doubles the step while the value keeps falling. From start 0 with min 0.1, a forward run
    // probes 0.2, 0.4 and 0.8. It stops only at a probe that does not improve, so func must stop
    // falling somewhere along the curve.
    do {
        take(t, probePoint, probeValue);
        step *= 2;
        t = best + direction * step;
    } while (probe(t) < result);

    // Halves the step back down to min around the best t. A step that helps keeps the direction;
    // otherwise the other side is tried and the direction turns round, whether or not that side
    // was better.
    while (step > min) {
        step /= 2;
        t = best + direction * step;
        if (probe(t) < result) {
            take(t, probePoint, probeValue);
            continue;
        }
        t = best - direction * step;
        if (probe(t) < result) {
            take(t, probePoint, probeValue);
        }
        direction = -direction;
    }
    return best;
}

} // namespace squelbo
