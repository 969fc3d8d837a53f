#pragma once

#include "engine/math/Vector3.h"

#include <memory>

namespace squelbo {

class GougeSectionCollider;
class GougeSpline;

// The cursor with which an object (the ball) follows a gouge's spline. So far it only takes a
// section's spline; splines have no points to walk yet, so a walk leaves them at once.
class GougeSplineWalker {
public:
    GougeSpline* Spline() const { return _spline.get(); }

    // Puts the walker on the section's spline at its start; with no section, on none (false).
    bool StartNewSpline(const GougeSectionCollider* section, bool allowUphill);
    // The object's displacement for a step of dist metres along the spline.
    engine::Vector3 Walk(float dist, bool& stillOnSpline);

    float T = 0;
    engine::Vector3 Position;
    engine::Vector3 Tangent;

private:
    // Shared with the gouge, so a spline outlives its gouge while the walker still rides it.
    std::shared_ptr<GougeSpline> _spline;
};

} // namespace squelbo
