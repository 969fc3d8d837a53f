/*
 * Grows a gouge's centre line from the finger's ground points and looks up places along it.
 * AddPoint filters each point and limits its turn, then AppendPointData stores it with its tangent
 * and running length and makes the samples that the added length has room for. DataAtDist finds
 * the segment holding a distance and evaluates it; the sampling and the nearest-point searches
 * both go through it. Points, tangents and lengths share one index, so they must grow and shrink
 * together. Distances count the straight chords between points, not the length of the curve.
 */
#include "gouge/GougeSpline.h"

#include "ball/Tumbix.h"
#include "camera/CameraDirector.h"
#include "content/TumbixHandlingParams.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace squelbo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Room for every point a gouge can take before it has 40 samples, so growing never allocates.
constexpr std::size_t PointCapacity = 64;
// Turns sharper than this between the stroke's central direction and the new chord are limited.
constexpr float MaxTurnDegrees = 15;
// A limited point this far from the finger no longer follows it: the gouge stops there.
constexpr float MaxLimitedPointShift = 0.25f;
constexpr float ShortVector = 1e-5f;

Vector3 OnGround(Vector2 v) { return {v.x, 0, v.y}; }

// Zero stands for no direction. AddPoint meets it when the finger comes back to the point before
// last: the dot product is then 0 and the turn reads as 90 degrees.
Vector2 UnitOrZero(Vector2 v) { return v.Length() < ShortVector ? Vector2::Zero : v / v.Length(); }

// Turns the sample's local z to follow the tangent.
engine::Quaternion RotationAlong(Vector3 tangent) {
    return engine::Quaternion::AngleAxis(engine::Atan2Deg(tangent.x, tangent.z), Vector3::Up);
}

// Positive degrees turn x towards y: (1, 0) by 90 gives (0, 1).
Vector2 Rotated(Vector2 v, float degrees) {
    const float a = degrees * engine::DEG2RAD;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

GougeSpline::GougeSpline(Vector3 startPos, bool newInput) : Order(NextSplineOrder++), NewInput(newInput) {
    _points.reserve(PointCapacity);
    _tangents.reserve(PointCapacity);
    _lengths.reserve(PointCapacity);
    _samples.reserve(MaxSamplesPerMesh);
    _startPos = {startPos.x, startPos.z};
    const Vector2 stub{0, DistBetweenSamples};
    // The first call makes the sample at 0; the second brings the length to 0.25, just enough for
    // the sample at 0.125.
    AppendPointData(Vector2::Zero, stub, 0);
    AppendPointData(stub, stub, DistBetweenSamples);
}

float GougeSpline::FingerPrintScaleNow() {
    const CameraDirector* director = CameraDirector::Instance();
    return director != nullptr ? director->FingerPrintScale() : 1.0f;
}

bool GougeSpline::AddPoint(Vector3 point) {
    const Vector2 finger{point.x - _startPos.x, point.z - _startPos.y};
    const Vector2 last = UsingFakeFirstPoint ? Vector2::Zero : _points.back();
    float dist = (finger - last).Length();
    // Negated rather than written as <=, so a NaN distance is refused too.
    if (!(dist > MinLengthBetweenPoints)) {
        return false;
    }
    Vector2 chord = finger - last;
    if (UsingFakeFirstPoint) {
        // The stub gives way to the finger's real direction, and every sample is remade.
        _tangents[0] = chord;
        _points.pop_back();
        _tangents.pop_back();
        _lengths.pop_back();
        // Point 0 stays with its length of 0. The total and the samples must be reset before the
        // append, which carries on from whatever they hold.
        _totalLength = 0;
        _samples.clear();
        AppendPointData(finger, chord, dist);
        UsingFakeFirstPoint = false;
        return false;
    }
    Vector2 next = finger;
    const Vector2 beforeLast = _points[_points.size() - 2];
    const Vector2 central = UnitOrZero((finger - beforeLast) / 2.0f);
    const Vector2 along = UnitOrZero(chord);
    // Rounding can take the dot product past 1, and acos would then hide a sharp turn.
    const float turn = engine::AcosDeg(engine::Clamp(Vector2::Dot(central, along), -1.0f, 1.0f));
    // With points (0, 0) and (0, 1) and the finger at (1, 1), central points at 45 degrees and the
    // chord at 0. The chord is turned to 30 degrees, 15 from central on the finger's side, and
    // keeps its length of 1. The limited point (0.87, 1.5) lies 0.52 from the finger, so the gouge
    // stops.
    if (turn > MaxTurnDegrees) {
        const float side = central.y * along.x - central.x * along.y;
        chord = Rotated(central, side > 0 ? -MaxTurnDegrees : MaxTurnDegrees) * dist;
        next = last + chord;
        if ((next - finger).Length() > MaxLimitedPointShift) {
            _renderingStopped = true;
        }
    }
    // The last point goes back to the finger's own place, so the gouge ends where the finger is.
    if (_renderingStopped) {
        next = finger;
        chord = next - _points.back();
        dist = chord.Length();
    }
    AppendPointData(next, chord, dist);
    if (_renderingStopped || NumSamples() == MaxSamplesPerMesh) {
        // Set after the append, which rewrites _endSample with Flatten false.
        _endSample.Flatten = true;
        return true;
    }
    return false;
}

// Point, tangent and length go in before any sampling, because DataAtDist reads them. Earlier
// segments keep their points and tangents, so samples already made stay valid. Each sample keeps
// the width in force when it was made.
void GougeSpline::AppendPointData(Vector2 point, Vector2 tangent, float length) {
    _points.push_back(point);
    _tangents.push_back(tangent);
    _totalLength += length;
    _lengths.push_back(_totalLength);

    const float width = FingerPrintScaleNow();
    if (_samples.empty()) {
        _samples.push_back({0, Vector3::Zero, RotationAlong(OnGround(_tangents[0])), {width, 1, width}, !NewInput});
    }
    // Each sample is made once the spline reaches half a spacing beyond it.
    const float first = _samples.back().SplineDist;
    // A mark lies half a spacing past the sample it allows. After the sample at 0 the marks are
    // 0.25, 0.5 and 0.75, for samples at 0.125, 0.375 and 0.625. A later call resumes from the
    // last sample: 0.375 + 0.125 + 0.25 = 0.75. The fortieth sample, at 9.625, needs a length of
    // 9.75.
    float mark = _samples.size() == 1 ? first + DistBetweenSamples : first + DistBetweenSamples / 2 + DistBetweenSamples;
    while (mark <= _totalLength && NumSamples() < MaxSamplesPerMesh) {
        const float at = mark - DistBetweenSamples / 2;
        Vector3 position;
        Vector3 along;
        DataAtDist(at, position, along);
        _samples.push_back({at, position, RotationAlong(along), {width, 1, DistBetweenSamples}, _renderingStopped});
        mark += DistBetweenSamples;
    }
    Vector3 position;
    Vector3 along;
    EndPointData(position, along);
    _endSample = {_totalLength, position, RotationAlong(along), {width, 1, width}, false};
}

// Loads the segment from point index - 1 to point index, so index must be at least 1. It
// overwrites the one shared segment, so evaluate before setting another.
void GougeSpline::SetSegment(int index) const {
    _spline.Set(_points[index - 1], _points[index], _tangents[index - 1], _tangents[index]);
}

void GougeSpline::DataAtDist(float distance, Vector3& position, Vector3& tangent) const {
    if (_points.empty()) {
        position = Vector3::Zero;
        tangent = Vector3::Forward;
        return;
    }
    // At or before the start, or no distance at all: neither has a segment to evaluate.
    if (!(distance > 0)) {
        position = OnGround(_points[0]);
        tangent = OnGround(_tangents[0]);
        return;
    }
    if (distance >= _totalLength) {
        EndPointData(position, tangent);
        return;
    }
    const int count = static_cast<int>(_lengths.size());
    int index = 0;
    // Stops at the first point at or beyond the distance. _lengths[0] is 0 and the distance is
    // above 0 here, so index ends at 1 or more and index - 1 is valid.
    while (index < count && _lengths[index] < distance) {
        ++index;
    }
    if (index == count) {
        engine::LogError("Spline lengths have gone wrong");
        EndPointData(position, tangent);
        return;
    }
    SetSegment(index);
    // With lengths 0, 0.5 and 1, a distance of 0.75 gives index 2 and t = 0.5.
    const float t = (distance - _lengths[index - 1]) / (_lengths[index] - _lengths[index - 1]);
    position = OnGround(_spline.PointAt(t));
    tangent = OnGround(_spline.TangentAt(t));
}

void GougeSpline::EndPointData(Vector3& position, Vector3& tangent) const {
    if (_points.empty()) {
        position = Vector3::Zero;
        tangent = Vector3::Forward;
        return;
    }
    position = OnGround(_points.back());
    tangent = OnGround(_tangents.back());
}

Vector3 GougeSpline::EndPos() const {
    return _points.empty() ? StartPos() : StartPos() + OnGround(_points.back());
}

float GougeSpline::GetClosestSplineDistToPoint_Downhill(Vector3 point, float startDist, float endDist,
                                                        bool allowUphill) const {
    if (!(startDist < endDist)) {
        engine::LogError("Bad data for spline dist finction");
    }
    // Clamping to the spline also turns a reversed range, or one starting past the end, into an
    // empty one that returns -1.
    const float from = std::max(startDist, 0.0f);
    const float to = std::min(endDist, _totalLength);
    if (!(from < to)) {
        return -1;
    }
    constexpr int Tries = 10;
    const float step = (to - from) / Tries;
    const Vector3 relative = point - StartPos();
    float best = -1;
    float bestSqr = std::numeric_limits<float>::infinity();
    // Counted rather than accumulated, so a step lost in rounding cannot loop for ever.
    for (int i = 0; i <= Tries; ++i) {
        const float at = from + step * static_cast<float>(i);
        // The far end itself is not tried: a range of 0 to 1 tries 0, 0.1 and so on up to 0.9.
        if (!(at < to)) {
            break;
        }
        Vector3 position;
        Vector3 along;
        DataAtDist(at, position, along);
        if (!allowUphill && !(position.z > relative.z)) {
            continue;
        }
        // The point's height adds the same amount to each try, so it does not affect which is
        // nearest. On a tie the earlier distance stays.
        const float sqr = (position - relative).SqrLength();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = at;
        }
    }
    return best;
}

float GougeSpline::GetClosestSplineDistToPoint_WithinSamples_Downhill(Vector3 point, int startSample, int endSample,
                                                                      bool allowUphill) const {
    if (_samples.empty()) {
        return -1;
    }
    const int last = NumSamples() - 1;
    // Samples 2 and 3, at 0.375 and 0.625, search 0.25 to 0.75. Sample 0 gives -0.125, which the
    // search raises to 0.
    const float from = _samples[std::clamp(startSample, 0, last)].SplineDist - DistBetweenSamples / 2;
    const float to = _samples[std::clamp(endSample, 0, last)].SplineDist + DistBetweenSamples / 2;
    return GetClosestSplineDistToPoint_Downhill(point, from, to, allowUphill);
}

float GougeSpline::GetCurrentSpeedBoost(bool ignoreDecayTime) const {
    if (ignoreDecayTime) {
        return _maxTouchSpeed;
    }
    const float elapsed = engine::Time::Now() - _inputStartTime;
    const float decayTime = Tumbix::Handling().GougeSpeedBoostDecayTime;
    // Returning here also keeps a decay time of 0 out of the division below. A touch speed of 0.8
    // with a decay time of 2 gives 0.6 after 0.5 seconds.
    if (elapsed >= decayTime) {
        return 0;
    }
    return (1 - elapsed / decayTime) * _maxTouchSpeed;
}

} // namespace squelbo
