/*
 * Derives the ball's growth, speed and bounce constants from its tuning values and converts
 * between clay size and radius. Clay adds volume evenly, so the radius follows a cube root and
 * grows fast at first, then slowly. CalculateConstants must run after the tuning values are set
 * and before either size conversion; the MonsterLove speed functions read only tuning values.
 */
#include "content/TumbixHandlingParams.h"


#include <algorithm>
#include <cmath>

namespace squelbo {

namespace {

// Three quarters of pi: only ratios of volumes matter, so the constant just has to be the same everywhere.
constexpr float VolumeFactor = 2.3561945f;
constexpr float Pi = 3.1415927f;

float Cube(float x) { return x * x * x; }

float Clamp(float value, float lo, float hi) {
    if (value < lo) {
        return lo;
    }
    if (value > hi) {
        return hi;
    }
    return value;
}

} // namespace

void TumbixHandlingParams::CalculateConstants() {
    CalculateVolumeConstants();
    CalculateSpeedConstants();
    CalculateBounceConstants();
}

// The order matters, as each line uses the ones above. With the defaults the volume grows from
// about 2.36 to 1206.4, so each of the 1500 clay adds about 0.80.
void TumbixHandlingParams::CalculateVolumeConstants() {
    _originalVolume = Cube(OriginalRadiusScale) * VolumeFactor;
    _maxVolume = Cube(MaxRadiusScale) * VolumeFactor;
    _maxAddedVolume = _maxVolume - _originalVolume;
    _volumeAddedPerClay = _maxAddedVolume / ClayNeededForMaxRadius;
}

// Gives slopes per unit of radius scale. The defaults span 7 units, so top speed gains 8 / 7,
// about 1.14, and spin 0.5 for each; the two scales must differ.
void TumbixHandlingParams::CalculateSpeedConstants() {
    const float range = MaxRadiusScale - OriginalRadiusScale;
    _maxSpeedPerRadius = (TopMaxSpeed - BaseMaxSpeed) / range;
    _spinfactorPerRadius = (SpinFactorMaxRadius - SpinFactorOriginalRadius) / range;
}

void TumbixHandlingParams::CalculateBounceConstants() {
    const float range = MaxRadiusScale - OriginalRadiusScale;
    _bounceHeightPerRadius = (BounceHeightBiggestSize - BounceHeightSmallestSize) / range;
    _bounceDistancePerRadius = (BounceDistanceBiggestSize - BounceDistanceSmallestSize) / range;
}

float TumbixHandlingParams::GetRadiusScaleForSize(float size) const {
    // No lower clamp: a size below the start size gives a smaller ball.
    const float added = std::min(size - StartSize, ClayNeededForMaxRadius);
    // Dividing by 0.75 and Pi undoes VolumeFactor, leaving the cube root of the scale cubed. With
    // the defaults size 1 gives 1, size 751 about 6.35 and size 1501 gives 8.
    return std::pow((_originalVolume + added * _volumeAddedPerClay) / 0.75f / Pi, 0.33333334f);
}

float TumbixHandlingParams::SizeAtRadiusMeters(float radiusMeters) const {
    // Also catches a call made before CalculateConstants, when the volume per clay is still 0 and
    // could not be divided by.
    if (ModelRadiusMeters <= 0 || _volumeAddedPerClay <= 0) {
        return StartSize;
    }
    const float scale = Clamp(radiusMeters / ModelRadiusMeters, OriginalRadiusScale, MaxRadiusScale);
    // Inverts GetRadiusScaleForSize. With the defaults 1 metre is scale 4, which takes about 185
    // clay, so the size is about 186.
    const float clay = Clamp((Cube(scale) * VolumeFactor - _originalVolume) / _volumeAddedPerClay, 0, ClayNeededForMaxRadius);
    return StartSize + clay;
}

float TumbixHandlingParams::MonsterLoveNormalisedSpeed(float progress) const {
    // The default range is 10 to 200, so progress 105 gives 0.5, and the speed below becomes 2 + 8
    // * 0.5 = 6.
    return Clamp((progress - MLove_ProgressForMinSpeed) / (MLove_ProgressForMaxSpeed - MLove_ProgressForMinSpeed), 0, 1);
}

float TumbixHandlingParams::MonsterLoveSpeedForProgress(float progress) const {
    return MLove_MinSpeed + (MLove_MaxSpeed - MLove_MinSpeed) * MonsterLoveNormalisedSpeed(progress);
}


} // namespace squelbo
