#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class Object;
}

namespace squelbo {

class GougeSectionCollider;
class GougeSpline;

// The cursor with which an object (the ball) follows a gouge's spline.
class GougeSplineWalker {
public:
    explicit GougeSplineWalker(engine::Object* objectToWalk = nullptr) : ObjectToWalk(objectToWalk) {}

    GougeSpline* Spline() const { return _spline.get(); }

    // Puts the walker on the section's spline at the sampled point nearest the object between
    // the section's samples; with no section, on none (false).
    bool StartNewSpline(const GougeSectionCollider* section, bool allowUphill);
    // The object's displacement for a step of dist metres: towards the first spline point
    // ahead that lies at least that far away. stillOnSpline turns false past either end.
    engine::Vector3 Walk(float dist, bool& stillOnSpline);
    // The object rolls on past the end of a spline that is still growing: the walker waits at
    // the end, and the next walk after the spline has grown starts from the object's nearest
    // point on the new part.
    void WaitAtEnd();

    float T = 0;
    engine::Ref<engine::Object> ObjectToWalk;
    // World point of the spline at the last evaluation, at height 0.
    engine::Vector3 Position;
    // Tangent there, (x, 0, z), not normalised.
    engine::Vector3 Tangent;

private:
    engine::Vector3 ObjectPosition() const;
    // Position and Tangent at a distance along the spline.
    void Evaluate(float distance);
    // T at the point nearest the object from a distance to the end, to a fiftieth of that stretch.
    void FindPlaceAgain(float from);

    // Shared with the gouge, so a spline outlives its gouge while the walker still rides it.
    std::shared_ptr<GougeSpline> _spline;
    bool _allowUphill = false;
    // Put on a spline that still had its provisional stub, which the first real point replaces.
    bool _onStub = false;
    bool _waitingAtEnd = false;
};

} // namespace squelbo
