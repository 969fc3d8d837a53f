#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Turns ground touches into gouges, and keeps the sideways point the run camera follows. So far
// only the camera's point: no gouge is drawn yet, so it eases after the ball every fixed step.
class GougeInput final : public engine::Component {
public:
    // The point the run camera follows: the eased x and the ball's own height and progress.
    static engine::Vector3 CameraTarget();
    // Back on the hill's centre line for a new run.
    static void ResetCameraForRun();

    void OnFixedStep() override;

    // How far beyond the ball's side limit a touch is still pulled back onto it.
    float EdgeTolerance = 0.5f;

    template <engine::FieldListOf<GougeInput> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, EdgeTolerance);
    }

private:
    // Share of the ball's x taken each fixed step; the rest is the camera's previous x.
    static constexpr float CameraEase = 0.2f;

    static inline float _cameraPausedX = 0;
    static inline float _cameraBlendedX = 0;
    static inline engine::StaticResetFunction _resetCamera{[] { ResetCameraForRun(); }};
};

} // namespace squelbo
