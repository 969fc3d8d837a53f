/*
 * Holds one hill's tuning with usable defaults, beside private values derived from it. The tuning
 * is public and can change at any time, but the derived values change only when the Calculate
 * methods run, so the two can disagree in between. Sizes here count clay, radius scales multiply
 * the model's radius, and metres appear only once that radius is applied.
 */
#pragma once

namespace squelbo {

// The ball's tuning on one hill, and the size-to-radius law the ball, monsters and marks share.
struct TumbixHandlingParams {
    void CalculateConstants();
    void CalculateVolumeConstants();
    void CalculateSpeedConstants();
    void CalculateBounceConstants();

    // The top speed with full momentum, 10 * 1.5 = 15 by default. Gouge and flick boosts are not
    // part of it.
    float MaxSpeed() const { return _TopMaxSpeed * _MomentumMaxBoost; }
    float MinSpeed() const { return _BaseMaxSpeed; }

    float GetRadiusScaleForSize(float size) const;
    // With the defaults this runs from 0.25 m at the start size to 2 m at full growth.
    float TumbixRadiusMetersAtSize(float size) const { return _ModelRadiusMeters * GetRadiusScaleForSize(size); }
    float SizeAtRadiusMeters(float radiusMeters) const;
    float MonsterLoveNormalisedSpeed(float progress) const;
    float MonsterLoveSpeedForProgress(float progress) const;
    // 0 at the base speed and 1 at MaxSpeed: by default 8.5 gives 6.5 / 13 = 0.5. It is not
    // clamped, so slower speeds give negative results and faster ones exceed 1.
    float GetRatioOfMaxSpeed(float speed) const { return (speed - _BaseMaxSpeed) / (MaxSpeed() - _BaseMaxSpeed); }

    float MaxSpeedPerRadius() const { return _maxSpeedPerRadius; }
    float SpinfactorPerRadius() const { return _spinfactorPerRadius; }
    float BounceHeightPerRadius() const { return _bounceHeightPerRadius; }
    float BounceDistancePerRadius() const { return _bounceDistancePerRadius; }
    float OriginalVolume() const { return _originalVolume; }
    float MaxVolume() const { return _maxVolume; }
    float MaxAddedVolume() const { return _maxAddedVolume; }
    float VolumeAddedPerClay() const { return _volumeAddedPerClay; }

    // Must stay above _OriginalRadiusScale: the slopes divide by the difference, and the clamp in
    // SizeAtRadiusMeters takes the two as its upper and lower bounds.
    float _MaxRadiusScale = 8;
    float _OriginalRadiusScale = 1;
    float _ModelRadiusMeters = 0.25f;
    float _RadiusRatio_TouchingCurb = 0.6f;
    float _TopMaxSpeed = 10;
    float _BaseMaxSpeed = 2;
    float _MinHitMonsterSpeed = 5;
    float _Acceleration = 100;
    float _BounceHeightSmallestSize = 3;
    float _BounceHeightBiggestSize = 5;
    float _BounceDistanceSmallestSize = 3;
    float _BounceDistanceBiggestSize = 8;
    float _BounceSpinRPS = 4;
    float _SpinFactorOriginalRadius = 1.5f;
    float _SpinFactorMaxRadius = 5;
    // Counted on top of _StartSize, so with the defaults the ball is fully grown at size 1501, not
    // 1500.
    float _ClayNeededForMaxRadius = 1500;
    float _StartSize = 1;
    float _PercentLostPerBounce = 5;
    float _FlyDistanceMax = 1000;
    float _FlyDistanceMin = 30;
    float _FlyTime = 2.5f;
    float _FlyHeight = 12.5f;
    float _ClayNeededForMaxFlight = 1500;
    float _FlyFactor_Clay = 0.8f;
    float _FlyFactor_Speed = 0.2f;
    float _FlyFactor_Gouge = 0.2f;
    float _TimeToStopWhenTravelingDirectlyUpHill = 0.4f;
    float _SpeedToDropOutOfGouge = 2;
    float _DistanceAllowedToTravelUpHill = 0.4f;
    float _GougeDownHillRatioForMinBoost = 0;
    float _GougeDownHillRatioForMaxBoost = 0;
    float _GougeMinBoost = 1;
    float _GougeMaxBoost = 2;
    float _GougeMaxBoostInBottomZone = 6;
    float _GougeSpeedBoostDecayTime = 5;
    float _FlickMinBoost = 1;
    float _FlickMaxBoost = 6;
    float _FlickMaxSpeedInchesPerSec = 30;
    float _MinFlickPowerNormalisedForSpecialFX = 0.9f;
    float _MinFlickPowerNormalisedForMediumFX = 0.6f;
    // A larger cosine means a smaller angle: 0.5 is 60 degrees and 0.707 about 45, while 0.17 is
    // about 80 and -0.17 about 100.
    float _MomentumDownhillCosineToGain = 0.5f;
    float _MomentumDownhillCosineForMaxGain = 0.707f;
    float _MomentumDownhillCosineToLose = 0.17f;
    float _MomentumDownhillCosineForMaxLoss = -0.17f;
    float _MomentumBuilupTime = 40;
    float _MomentumMaxBoost = 1.5f;
    float _MomentumLossTime = 1;
    float _MomentumBounceLoss = 0.5f;
    float _TimeToStopWhenOutOfLives = 1;
    float _MLove_ProgressForMinSpeed = 10;
    float _MLove_ProgressForMaxSpeed = 200;
    float _MLove_MinSpeed = 2;
    float _MLove_MaxSpeed = 10;

private:
    // Everything below is zero until calculated. Until then GetRadiusScaleForSize returns 0,
    // whatever the size, and SizeAtRadiusMeters returns the start size.
    float _maxSpeedPerRadius = 0;
    float _spinfactorPerRadius = 0;
    float _bounceHeightPerRadius = 0;
    float _bounceDistancePerRadius = 0;
    float _originalVolume = 0;
    float _maxVolume = 0;
    float _maxAddedVolume = 0;
    float _volumeAddedPerClay = 0;
};

// Registers the record so hill content can set it.
void RegisterTumbixHandlingParams();

} // namespace squelbo
