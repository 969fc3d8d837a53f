#pragma once

#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Vector3.h"

namespace squelbo {

class Gouge;

// Turns the finger on the hill into gouges: one starts where the finger comes down, grows while
// it moves and ends when it lifts or leaves the hill. Also keeps the sideways point the run
// camera follows, held while the player draws.
class GougeInput final : public engine::Component {
public:
    // Share of the world screen width by which the camera may lag the ball while gouging.
    static constexpr float CameraTumbixLagAllowed = 0.085f;

    // The point the run camera follows: the eased x and the ball's own height and progress.
    static engine::Vector3 CameraTarget();
    // Back on the hill's centre line for a new run.
    static void ResetCameraForRun();
    // The gouge being drawn, or none.
    static Gouge* CurrentGouge();
    static bool Gouging() { return _gouging; }
    static float CameraPausedX() { return _cameraPausedX; }

    // The touch speed, in screen widths per second, as the 0..1 share that sets the boost.
    float NormalisedTouchSpeed(float screenWidthsPerSecond) const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnFixedStep() override;

    float TimeToSetGougeSpeed = 0.3f;
    // How far beyond the ball's side limit a touch is still pulled back onto it.
    float EdgeTolerance = 0.5f;
    float ScreenWidthsPerSecondForMaxGougeSpeedBoost = 3;
    float ScreenWidthsPerSecondForAnyGougeSpeedBoost = 0.5f;

    template <engine::FieldListOf<GougeInput> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, TimeToSetGougeSpeed);
        ENGINE_FIELD(fields, EdgeTolerance);
        ENGINE_FIELD(fields, ScreenWidthsPerSecondForMaxGougeSpeedBoost);
        ENGINE_FIELD(fields, ScreenWidthsPerSecondForAnyGougeSpeedBoost);
    }

private:
    static constexpr float DefaultEdgeTolerance = 0.5f;
    static constexpr float DefaultTimeToSetGougeSpeed = 0.3f;
    // Share of the ball's x taken each fixed step; the rest is the camera's previous x.
    static constexpr float CameraEase = 0.2f;

    void CheckSettings();
    void GougeAt(engine::Vector3 point);
    void StartGouge(engine::Vector3 point);
    void ContinueGouge(engine::Vector3 point);
    void UpdateTouchSpeed();
    void StopGouging();

    float _currentMaxTouchSpeed = 0;
    float _currentGougeStartTime = 0;
    bool _currentGougeCapped = false;
    engine::ScopedConnection _stateChanged;

    static inline float _cameraPausedX = 0;
    static inline float _cameraBlendedX = 0;
    static inline bool _gouging = false;
    static inline engine::Ref<Gouge> _currentGouge;
    static inline engine::StaticResetFunction _reset{[] {
        ResetCameraForRun();
        _gouging = false;
        _currentGouge.Reset();
    }};
};

} // namespace squelbo
