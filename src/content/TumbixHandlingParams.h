/*
 * Holds the tuning values for the ball on a hill, with defaults, and the constants worked out from
 * them. Content sets the public fields through Describe; CalculateConstants then fills the private
 * ones, which the accessors and size conversions read. Changing a radius, speed, spin, bounce or
 * clay value afterwards leaves those constants stale until it is called again.
 */
#pragma once

#include "engine/content/FieldList.h"

namespace squelbo {

// The ball's tuning on one hill, and the size-to-radius law the ball, monsters and marks share.
struct TumbixHandlingParams {
    // Runs the three steps below, which do not depend on each other; each reads only public tuning
    // fields and writes its own private ones.
    void CalculateConstants();
    void CalculateVolumeConstants();
    void CalculateSpeedConstants();
    void CalculateBounceConstants();

    // The full momentum boost is included, so the defaults give 10 * 1.5 = 15, not TopMaxSpeed
    // alone.
    float MaxSpeed() const { return TopMaxSpeed * MomentumMaxBoost; }
    // The top speed of the smallest ball serves as the lower end of the speed range.
    float MinSpeed() const { return BaseMaxSpeed; }

    float GetRadiusScaleForSize(float size) const;
    // With the defaults the radius runs from 0.25 metres at size 1 to 2 metres at size 1501, and
    // stays there for bigger sizes.
    float TumbixRadiusMetersAtSize(float size) const { return ModelRadiusMeters * GetRadiusScaleForSize(size); }
    // The reverse of TumbixRadiusMetersAtSize within the radius limits; a radius outside them
    // gives the size at the nearer limit.
    float SizeAtRadiusMeters(float radiusMeters) const;
    float MonsterLoveNormalisedSpeed(float progress) const;
    float MonsterLoveSpeedForProgress(float progress) const;
    // Measured from MinSpeed to MaxSpeed, so the defaults put 8.5 at 0.5. It is not clamped: a
    // speed below BaseMaxSpeed gives a negative ratio.
    float GetRatioOfMaxSpeed(float speed) const { return (speed - BaseMaxSpeed) / (MaxSpeed() - BaseMaxSpeed); }

    // This slope and the three after it are per unit of radius scale, not per metre, and read 0
    // until the constants are calculated.
    float MaxSpeedPerRadius() const { return _maxSpeedPerRadius; }
    float SpinfactorPerRadius() const { return _spinfactorPerRadius; }
    float BounceHeightPerRadius() const { return _bounceHeightPerRadius; }
    float BounceDistancePerRadius() const { return _bounceDistancePerRadius; }
    // The volumes are in scale units, not cubic metres, so they are only good for comparing with
    // each other.
    float OriginalVolume() const { return _originalVolume; }
    float MaxVolume() const { return _maxVolume; }
    float MaxAddedVolume() const { return _maxAddedVolume; }
    float VolumeAddedPerClay() const { return _volumeAddedPerClay; }

    // Must differ from OriginalRadiusScale, since the slopes divide by the gap between them.
    float MaxRadiusScale = 8;
    float OriginalRadiusScale = 1;
    float ModelRadiusMeters = 0.25f;
    float RadiusRatio_TouchingCurb = 0.6f;
    // The speed reached at MaxRadiusScale, before any momentum boost; BaseMaxSpeed is its
    // counterpart at OriginalRadiusScale.
    float TopMaxSpeed = 10;
    float BaseMaxSpeed = 2;
    float MinHitMonsterSpeed = 5;
    float Acceleration = 100;
    float BounceHeightSmallestSize = 3;
    float BounceHeightBiggestSize = 5;
    float BounceDistanceSmallestSize = 3;
    float BounceDistanceBiggestSize = 8;
    float BounceSpinRPS = 4;
    float SpinFactorOriginalRadius = 1.5f;
    float SpinFactorMaxRadius = 5;
    // Clay on top of StartSize, so the ball is fully grown at size 1501 with the defaults. The
    // volume per clay divides by it, so it must not be 0.
    float ClayNeededForMaxRadius = 1500;
    float StartSize = 1;
    float PercentLostPerBounce = 5;
    float FlyDistanceMax = 1000;
    float FlyDistanceMin = 30;
    float FlyTime = 2.5f;
    float FlyHeight = 12.5f;
    float ClayNeededForMaxFlight = 1500;
    float FlyFactor_Clay = 0.8f;
    float FlyFactor_Speed = 0.2f;
    float FlyFactor_Gouge = 0.2f;
    float TimeToStopWhenTravelingDirectlyUpHill = 0.4f;
    float SpeedToDropOutOfGouge = 2;
    float DistanceAllowedToTravelUpHill = 0.4f;
    float GougeDownHillRatioForMinBoost = 0;
    float GougeDownHillRatioForMaxBoost = 0;
    float GougeMinBoost = 1;
    float GougeMaxBoost = 2;
    float GougeMaxBoostInBottomZone = 6;
    float GougeSpeedBoostDecayTime = 5;
    float FlickMinBoost = 1;
    float FlickMaxBoost = 6;
    float FlickMaxSpeedInchesPerSec = 30;
    float MinFlickPowerNormalisedForSpecialFX = 0.9f;
    float MinFlickPowerNormalisedForMediumFX = 0.6f;
    // The defaults of these four cosines step down from 0.707 for full gain through 0.5 and 0.17
    // to -0.17 for full loss.
    float MomentumDownhillCosineToGain = 0.5f;
    float MomentumDownhillCosineForMaxGain = 0.707f;
    float MomentumDownhillCosineToLose = 0.17f;
    float MomentumDownhillCosineForMaxLoss = -0.17f;
    float MomentumBuilupTime = 40;
    float MomentumMaxBoost = 1.5f;
    float MomentumLossTime = 1;
    float MomentumBounceLoss = 0.5f;
    float TimeToStopWhenOutOfLives = 1;
    // Has to differ from MLove_ProgressForMaxSpeed, as the normalised speed divides by the gap.
    float MLove_ProgressForMinSpeed = 10;
    float MLove_ProgressForMaxSpeed = 200;
    float MLove_MinSpeed = 2;
    float MLove_MaxSpeed = 10;

    // Lists every public tuning field; a new one must be added here as well for content to set it.
    // The private constants are left out because they are derived.
    template <engine::FieldListOf<TumbixHandlingParams> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MaxRadiusScale);
        ENGINE_FIELD(fields, OriginalRadiusScale);
        ENGINE_FIELD(fields, ModelRadiusMeters);
        ENGINE_FIELD(fields, RadiusRatio_TouchingCurb);
        ENGINE_FIELD(fields, TopMaxSpeed);
        ENGINE_FIELD(fields, BaseMaxSpeed);
        ENGINE_FIELD(fields, MinHitMonsterSpeed);
        ENGINE_FIELD(fields, Acceleration);
        ENGINE_FIELD(fields, BounceHeightSmallestSize);
        ENGINE_FIELD(fields, BounceHeightBiggestSize);
        ENGINE_FIELD(fields, BounceDistanceSmallestSize);
        ENGINE_FIELD(fields, BounceDistanceBiggestSize);
        ENGINE_FIELD(fields, BounceSpinRPS);
        ENGINE_FIELD(fields, SpinFactorOriginalRadius);
        ENGINE_FIELD(fields, SpinFactorMaxRadius);
        ENGINE_FIELD(fields, ClayNeededForMaxRadius);
        ENGINE_FIELD(fields, StartSize);
        ENGINE_FIELD(fields, PercentLostPerBounce);
        ENGINE_FIELD(fields, FlyDistanceMax);
        ENGINE_FIELD(fields, FlyDistanceMin);
        ENGINE_FIELD(fields, FlyTime);
        ENGINE_FIELD(fields, FlyHeight);
        ENGINE_FIELD(fields, ClayNeededForMaxFlight);
        ENGINE_FIELD(fields, FlyFactor_Clay);
        ENGINE_FIELD(fields, FlyFactor_Speed);
        ENGINE_FIELD(fields, FlyFactor_Gouge);
        ENGINE_FIELD(fields, TimeToStopWhenTravelingDirectlyUpHill);
        ENGINE_FIELD(fields, SpeedToDropOutOfGouge);
        ENGINE_FIELD(fields, DistanceAllowedToTravelUpHill);
        ENGINE_FIELD(fields, GougeDownHillRatioForMinBoost);
        ENGINE_FIELD(fields, GougeDownHillRatioForMaxBoost);
        ENGINE_FIELD(fields, GougeMinBoost);
        ENGINE_FIELD(fields, GougeMaxBoost);
        ENGINE_FIELD(fields, GougeMaxBoostInBottomZone);
        ENGINE_FIELD(fields, GougeSpeedBoostDecayTime);
        ENGINE_FIELD(fields, FlickMinBoost);
        ENGINE_FIELD(fields, FlickMaxBoost);
        ENGINE_FIELD(fields, FlickMaxSpeedInchesPerSec);
        ENGINE_FIELD(fields, MinFlickPowerNormalisedForSpecialFX);
        ENGINE_FIELD(fields, MinFlickPowerNormalisedForMediumFX);
        ENGINE_FIELD(fields, MomentumDownhillCosineToGain);
        ENGINE_FIELD(fields, MomentumDownhillCosineForMaxGain);
        ENGINE_FIELD(fields, MomentumDownhillCosineToLose);
        ENGINE_FIELD(fields, MomentumDownhillCosineForMaxLoss);
        ENGINE_FIELD(fields, MomentumBuilupTime);
        ENGINE_FIELD(fields, MomentumMaxBoost);
        ENGINE_FIELD(fields, MomentumLossTime);
        ENGINE_FIELD(fields, MomentumBounceLoss);
        ENGINE_FIELD(fields, TimeToStopWhenOutOfLives);
        ENGINE_FIELD(fields, MLove_ProgressForMinSpeed);
        ENGINE_FIELD(fields, MLove_ProgressForMaxSpeed);
        ENGINE_FIELD(fields, MLove_MinSpeed);
        ENGINE_FIELD(fields, MLove_MaxSpeed);
    }

private:
    // Filled only by the Calculate methods, so they hold 0 in a new object.
    float _maxSpeedPerRadius = 0;
    float _spinfactorPerRadius = 0;
    float _bounceHeightPerRadius = 0;
    float _bounceDistancePerRadius = 0;
    float _originalVolume = 0;
    float _maxVolume = 0;
    float _maxAddedVolume = 0;
    float _volumeAddedPerClay = 0;
};

} // namespace squelbo
