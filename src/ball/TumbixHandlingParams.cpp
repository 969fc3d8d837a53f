/*
 * Turns a hill's tuning into volumes and per-radius slopes, and uses the volumes to convert
 * between clay size and radius. Each unit of clay adds the same volume, so the radius follows a
 * cube root: it grows quickly at first and slowly near the limit. The derived values must be
 * calculated after the tuning is set and before any size is converted. The speed-by-progress
 * functions read the tuning directly and need no such step.
 */
#include "ball/TumbixHandlingParams.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <cmath>

namespace squelbo {

namespace {

// Three quarters of pi: only ratios of volumes matter, so the constant just has to be the same everywhere.
constexpr float VolumeFactor = 2.3561945f;
// Times the 0.75 in GetRadiusScaleForSize, this must equal VolumeFactor, or the conversion and its
// inverse would disagree.
constexpr float Pi = 3.1415927f;

float Cube(float x) { return x * x * x; }

// Needs lo no greater than hi. A NaN fails both comparisons and comes back unchanged.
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

// The three groups do not read each other's results, so their order is free. After a change to a
// tuning field they need to run again, since nothing here recalculates on demand.
void TumbixHandlingParams::CalculateConstants() {
    CalculateVolumeConstants();
    CalculateSpeedConstants();
    CalculateBounceConstants();
}

// The later lines build on the earlier ones. With scales 1 and 8 and 1500 clay, the volumes are
// about 2.36 and 1206.4, which leaves 1204.0 to add, or about 0.803 per clay. The clay needed must
// not be zero.
void TumbixHandlingParams::CalculateVolumeConstants() {
    _originalVolume = Cube(_OriginalRadiusScale) * VolumeFactor;
    _maxVolume = Cube(_MaxRadiusScale) * VolumeFactor;
    _maxAddedVolume = _maxVolume - _originalVolume;
    _volumeAddedPerClay = _maxAddedVolume / _ClayNeededForMaxRadius;
}

// Slopes are per unit of radius scale, not per metre. The defaults give (10 - 2) / 7, about 1.14,
// for speed and (5 - 1.5) / 7 = 0.5 for spin. The two radius scales must differ, as their
// difference is the divisor.
void TumbixHandlingParams::CalculateSpeedConstants() {
    const float range = _MaxRadiusScale - _OriginalRadiusScale;
    _maxSpeedPerRadius = (_TopMaxSpeed - _BaseMaxSpeed) / range;
    _spinfactorPerRadius = (_SpinFactorMaxRadius - _SpinFactorOriginalRadius) / range;
}

// Divides by the same range of scales: the defaults give 2 / 7, about 0.29, for height and 5 / 7,
// about 0.71, for distance.
void TumbixHandlingParams::CalculateBounceConstants() {
    const float range = _MaxRadiusScale - _OriginalRadiusScale;
    _bounceHeightPerRadius = (_BounceHeightBiggestSize - _BounceHeightSmallestSize) / range;
    _bounceDistancePerRadius = (_BounceDistanceBiggestSize - _BounceDistanceSmallestSize) / range;
}

// Adds the clay's volume to the starting volume, then solves for the radius. Clay beyond the
// amount for the largest radius is ignored, so the scale stops at _MaxRadiusScale.
float TumbixHandlingParams::GetRadiusScaleForSize(float size) const {
    // No lower clamp: a size below the start size gives a smaller ball.
    const float added = std::min(size - _StartSize, _ClayNeededForMaxRadius);
    // Half the clay gives far more than half the growth: at size 751 the cube of the scale is 1 +
    // 511 / 2 = 256.5, so the scale is about 6.35 of 8. The volume must not be negative, because
    // pow gives NaN for a negative base with this exponent.
    return std::pow((_originalVolume + added * _volumeAddedPerClay) / 0.75f / Pi, 0.33333334f);
}

// The inverse of TumbixRadiusMetersAtSize between the smallest and largest ball. The start size is
// the answer when either divisor is unusable, as it is before the volumes are calculated.
float TumbixHandlingParams::SizeAtRadiusMeters(float radiusMeters) const {
    if (_ModelRadiusMeters <= 0 || _volumeAddedPerClay <= 0) {
        return _StartSize;
    }
    const float scale = Clamp(radiusMeters / _ModelRadiusMeters, _OriginalRadiusScale, _MaxRadiusScale);
    // A radius of 1 m is scale 4, so the clay is (64 - 1) / 511 * 1500, about 185, and the size
    // about 186. This second clamp keeps rounding at the ends from leaving the valid range.
    const float clay = Clamp((Cube(scale) * VolumeFactor - _originalVolume) / _volumeAddedPerClay, 0, _ClayNeededForMaxRadius);
    return _StartSize + clay;
}

// The share of the way between the two progress marks, held at 0 before the first and 1 after the
// second. The marks must differ.
float TumbixHandlingParams::MonsterLoveNormalisedSpeed(float progress) const {
    return Clamp((progress - _MLove_ProgressForMinSpeed) / (_MLove_ProgressForMaxSpeed - _MLove_ProgressForMinSpeed), 0, 1);
}

// At progress 105 the defaults give (105 - 10) / 190 = 0.5, hence a speed of 2 + 8 * 0.5 = 6.
float TumbixHandlingParams::MonsterLoveSpeedForProgress(float progress) const {
    return _MLove_MinSpeed + (_MLove_MaxSpeed - _MLove_MinSpeed) * MonsterLoveNormalisedSpeed(progress);
}

// Lists the tuning fields only. The derived members are left out because CalculateConstants
// overwrites them, so a new tuning field belongs here but a new derived one does not.
void RegisterTumbixHandlingParams() {
    using P = TumbixHandlingParams;
    engine::Registry::Instance()
        .Record<P>("TumbixHandlingParams")
        .Field("_MaxRadiusScale", &P::_MaxRadiusScale)
        .Field("_OriginalRadiusScale", &P::_OriginalRadiusScale)
        .Field("_ModelRadiusMeters", &P::_ModelRadiusMeters)
        .Field("_RadiusRatio_TouchingCurb", &P::_RadiusRatio_TouchingCurb)
        .Field("_TopMaxSpeed", &P::_TopMaxSpeed)
        .Field("_BaseMaxSpeed", &P::_BaseMaxSpeed)
        .Field("_MinHitMonsterSpeed", &P::_MinHitMonsterSpeed)
        .Field("_Acceleration", &P::_Acceleration)
        .Field("_BounceHeightSmallestSize", &P::_BounceHeightSmallestSize)
        .Field("_BounceHeightBiggestSize", &P::_BounceHeightBiggestSize)
        .Field("_BounceDistanceSmallestSize", &P::_BounceDistanceSmallestSize)
        .Field("_BounceDistanceBiggestSize", &P::_BounceDistanceBiggestSize)
        .Field("_BounceSpinRPS", &P::_BounceSpinRPS)
        .Field("_SpinFactorOriginalRadius", &P::_SpinFactorOriginalRadius)
        .Field("_SpinFactorMaxRadius", &P::_SpinFactorMaxRadius)
        .Field("_ClayNeededForMaxRadius", &P::_ClayNeededForMaxRadius)
        .Field("_StartSize", &P::_StartSize)
        .Field("_PercentLostPerBounce", &P::_PercentLostPerBounce)
        .Field("_FlyDistanceMax", &P::_FlyDistanceMax)
        .Field("_FlyDistanceMin", &P::_FlyDistanceMin)
        .Field("_FlyTime", &P::_FlyTime)
        .Field("_FlyHeight", &P::_FlyHeight)
        .Field("_ClayNeededForMaxFlight", &P::_ClayNeededForMaxFlight)
        .Field("_FlyFactor_Clay", &P::_FlyFactor_Clay)
        .Field("_FlyFactor_Speed", &P::_FlyFactor_Speed)
        .Field("_FlyFactor_Gouge", &P::_FlyFactor_Gouge)
        .Field("_TimeToStopWhenTravelingDirectlyUpHill", &P::_TimeToStopWhenTravelingDirectlyUpHill)
        .Field("_SpeedToDropOutOfGouge", &P::_SpeedToDropOutOfGouge)
        .Field("_DistanceAllowedToTravelUpHill", &P::_DistanceAllowedToTravelUpHill)
        .Field("_GougeDownHillRatioForMinBoost", &P::_GougeDownHillRatioForMinBoost)
        .Field("_GougeDownHillRatioForMaxBoost", &P::_GougeDownHillRatioForMaxBoost)
        .Field("_GougeMinBoost", &P::_GougeMinBoost)
        .Field("_GougeMaxBoost", &P::_GougeMaxBoost)
        .Field("_GougeMaxBoostInBottomZone", &P::_GougeMaxBoostInBottomZone)
        .Field("_GougeSpeedBoostDecayTime", &P::_GougeSpeedBoostDecayTime)
        .Field("_FlickMinBoost", &P::_FlickMinBoost)
        .Field("_FlickMaxBoost", &P::_FlickMaxBoost)
        .Field("_FlickMaxSpeedInchesPerSec", &P::_FlickMaxSpeedInchesPerSec)
        .Field("_MinFlickPowerNormalisedForSpecialFX", &P::_MinFlickPowerNormalisedForSpecialFX)
        .Field("_MinFlickPowerNormalisedForMediumFX", &P::_MinFlickPowerNormalisedForMediumFX)
        .Field("_MomentumDownhillCosineToGain", &P::_MomentumDownhillCosineToGain)
        .Field("_MomentumDownhillCosineForMaxGain", &P::_MomentumDownhillCosineForMaxGain)
        .Field("_MomentumDownhillCosineToLose", &P::_MomentumDownhillCosineToLose)
        .Field("_MomentumDownhillCosineForMaxLoss", &P::_MomentumDownhillCosineForMaxLoss)
        .Field("_MomentumBuilupTime", &P::_MomentumBuilupTime)
        .Field("_MomentumMaxBoost", &P::_MomentumMaxBoost)
        .Field("_MomentumLossTime", &P::_MomentumLossTime)
        .Field("_MomentumBounceLoss", &P::_MomentumBounceLoss)
        .Field("_TimeToStopWhenOutOfLives", &P::_TimeToStopWhenOutOfLives)
        .Field("_MLove_ProgressForMinSpeed", &P::_MLove_ProgressForMinSpeed)
        .Field("_MLove_ProgressForMaxSpeed", &P::_MLove_ProgressForMaxSpeed)
        .Field("_MLove_MinSpeed", &P::_MLove_MinSpeed)
        .Field("_MLove_MaxSpeed", &P::_MLove_MaxSpeed);
}

} // namespace squelbo
