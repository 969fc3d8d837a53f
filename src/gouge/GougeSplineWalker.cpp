#include "gouge/GougeSplineWalker.h"

#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace squelbo {
namespace {

using engine::Vector3;

constexpr float ShortVector = 1e-5f;
// A step looks ahead in tenths of its length, and no further than twice its length.
constexpr float SearchSteps = 10;
constexpr float SearchReach = 2;

} // namespace

bool GougeSplineWalker::StartNewSpline(const GougeSectionCollider* section, bool allowUphill) {
    T = 0;
    if (section == nullptr || section->Spline == nullptr) {
        _spline.reset();
        return false;
    }
    _spline = section->Spline;
    _allowUphill = allowUphill;
    _onStub = _spline->UsingFakeFirstPoint;
    _waitingAtEnd = false;
    const float nearest = _spline->GetClosestSplineDistToPoint_WithinSamples_Downhill(
        ObjectPosition(), section->StartSample, section->EndSample, allowUphill);
    T = nearest < 0 ? 0 : nearest;
    Evaluate(T);
    return true;
}

Vector3 GougeSplineWalker::ObjectPosition() const {
    const engine::Object* object = ObjectToWalk.Get();
    return object != nullptr ? object->GetTransform().Position() : Vector3::Zero;
}

// The ten tried points of the search, then ten more around the nearest of them.
void GougeSplineWalker::FindPlaceAgain(float from) {
    const Vector3 object = ObjectPosition();
    const float length = _spline->Length();
    const float coarse = _spline->GetClosestSplineDistToPoint_Downhill(object, from, length, _allowUphill);
    if (coarse < 0) {
        T = from;
        return;
    }
    const float step = (length - from) / SearchSteps;
    const float fine = _spline->GetClosestSplineDistToPoint_Downhill(object, std::max(coarse - step, from),
                                                                      std::min(coarse + step, length), _allowUphill);
    T = fine < 0 ? coarse : fine;
}

void GougeSplineWalker::WaitAtEnd() {
    if (_spline == nullptr) {
        return;
    }
    T = _spline->Length();
    _waitingAtEnd = true;
}

void GougeSplineWalker::Evaluate(float distance) {
    Vector3 position;
    _spline->DataAtDist(distance, position, Tangent);
    Position = position + _spline->StartPos();
}

Vector3 GougeSplineWalker::Walk(float dist, bool& stillOnSpline) {
    // A non-finite step can only come from a corrupted speed: it goes nowhere.
    if (_spline == nullptr || !std::isfinite(dist)) {
        stillOnSpline = false;
        return Vector3::Zero;
    }
    // The stub gave way to the finger's first real point, which moved the spline under the
    // walker: the place it had there means nothing now.
    if (_onStub && !_spline->UsingFakeFirstPoint) {
        _onStub = false;
        _waitingAtEnd = false;
        FindPlaceAgain(0);
    } else if (_waitingAtEnd && _spline->Length() > T) {
        _waitingAtEnd = false;
        FindPlaceAgain(T);
    }
    const Vector3 object = ObjectPosition();
    const auto toSpline = [&] { return Vector3{Position.x - object.x, 0, Position.z - object.z}; };
    const float start = T;
    const float length = _spline->Length();
    const float reach = dist * SearchReach;
    Evaluate(start);
    Vector3 offset = toSpline();
    T = start + dist / SearchSteps;
    while (T >= 0 && T < length) {
        Evaluate(T);
        offset = toSpline();
        if (offset.Length() >= std::abs(dist)) {
            break;
        }
        T += dist / SearchSteps;
        if (dist > 0 ? T >= start + reach : T <= start + reach) {
            break;
        }
    }
    stillOnSpline = T >= 0 && T <= length;
    if (offset.Length() <= ShortVector) {
        return Vector3::Zero;
    }
    return offset.Normalized() * std::abs(dist);
}

} // namespace squelbo
