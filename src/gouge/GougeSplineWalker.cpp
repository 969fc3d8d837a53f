#include "gouge/GougeSplineWalker.h"

#include "gouge/GougeSectionCollider.h"

namespace squelbo {

bool GougeSplineWalker::StartNewSpline(const GougeSectionCollider* section, bool /*allowUphill*/) {
    T = 0;
    Tangent = engine::Vector3::Zero;
    if (section == nullptr) {
        _spline.reset();
        return false;
    }
    _spline = section->Spline;
    return true;
}

engine::Vector3 GougeSplineWalker::Walk(float /*dist*/, bool& stillOnSpline) {
    stillOnSpline = false;
    return engine::Vector3::Zero;
}

} // namespace squelbo
