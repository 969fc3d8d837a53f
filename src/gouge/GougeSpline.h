#pragma once

#include "content/HermiteSpline2D.h"
#include "gouge/GougeSplineSample.h"

#include "engine/core/StaticReset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace squelbo {

// The geometry of one gouge: the finger's points on the ground joined by Hermite segments, and
// samples every 0.25 m along them for the mesh and the capsules. A 2-D vector (x, y) is the
// ground point (x, z); points and samples are relative to the first touch, which is where the
// gouge object sits. Also holds the touch-speed boost the ball reads while riding it.
class GougeSpline {
public:
    static constexpr float MinLengthBetweenPoints = 0.35f;
    static constexpr float DistBetweenSamples = 0.25f;
    static constexpr int MaxSamplesPerMesh = 40;

    // Starts with a provisional 0.25 m stub pointing straight downhill, so a new gouge has two
    // samples at once; the first real point replaces it.
    GougeSpline(engine::Vector3 startPos, bool newInput);

    // Adds the finger's ground point when it is far enough from the last one; true once the
    // gouge is finished (40 samples, or a turn that could not be followed).
    bool AddPoint(engine::Vector3 point);

    // Point and tangent at a distance along the spline, relative to the start.
    void DataAtDist(float distance, engine::Vector3& position, engine::Vector3& tangent) const;
    void EndPointData(engine::Vector3& position, engine::Vector3& tangent) const;

    // Distance of the nearest of ten tried points between the two distances (world point), only
    // downhill of it unless uphill is allowed; -1 when none counts.
    float GetClosestSplineDistToPoint_Downhill(engine::Vector3 point, float startDist, float endDist,
                                               bool allowUphill) const;
    // The same between two samples, widened by half a sample spacing each way.
    float GetClosestSplineDistToPoint_WithinSamples_Downhill(engine::Vector3 point, int startSample, int endSample,
                                                             bool allowUphill) const;

    const GougeSplineSample& GetNextSampleData(int splineStep) const { return _samples[splineStep]; }
    const std::vector<GougeSplineSample>& Samples() const { return _samples; }
    const GougeSplineSample& EndSample() const { return _endSample; }

    // The touch-speed boost, 0 to 1, fading to 0 over the hill's decay time from the stroke's
    // start; ignoring the decay gives the full boost.
    float GetCurrentSpeedBoost(bool ignoreDecayTime) const;
    void SetMaxTouchSpeed(float speed) { _maxTouchSpeed = speed; }
    void SetInputStartTime(float time) { _inputStartTime = time; }
    float MaxTouchSpeed() const { return _maxTouchSpeed; }
    float InputStartTime() const { return _inputStartTime; }

    float Length() const { return _totalLength; }
    engine::Vector3 StartPos() const { return {_startPos.x, 0, _startPos.y}; }
    // World position of the last point.
    engine::Vector3 EndPos() const;
    int NumSamples() const { return static_cast<int>(_samples.size()); }
    bool SamplesReady() const { return !_samples.empty(); }
    bool IsEmpty() const { return _points.empty(); }

    const std::vector<engine::Vector2>& Points() const { return _points; }
    const std::vector<engine::Vector2>& Tangents() const { return _tangents; }
    const std::vector<float>& Lengths() const { return _lengths; }
    bool RenderingStopped() const { return _renderingStopped; }

    // The groove's width now: the camera director's finger-print scale (1 without a director).
    static float FingerPrintScaleNow();

    // Each new spline takes the next order number, so a newer gouge always ranks higher.
    static inline int NextSplineOrder = 0;
    int Order;
    // False for a follow-on gouge of the same stroke, whose first sample joins without a cap.
    bool NewInput;
    // Point 1 is still the provisional stub.
    bool UsingFakeFirstPoint = true;

private:
    void AppendPointData(engine::Vector2 point, engine::Vector2 tangent, float length);
    void SetSegment(int index) const;

    std::vector<engine::Vector2> _points;
    std::vector<engine::Vector2> _tangents;
    std::vector<float> _lengths;
    engine::Vector2 _startPos;
    float _totalLength = 0;
    // One segment, re-set for each evaluation.
    mutable HermiteSpline2D _spline;
    std::vector<GougeSplineSample> _samples;
    GougeSplineSample _endSample;
    bool _renderingStopped = false;
    float _maxTouchSpeed = 0;
    float _inputStartTime = 0;

    static inline engine::StaticResetFunction _resetOrder{[] { NextSplineOrder = 0; }};
};

} // namespace squelbo
