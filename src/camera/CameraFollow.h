#pragma once

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// One camera preset of the run: the rig's angles, the camera's place under the rig and its
// field of view.
struct CameraFollow {
    // Euler degrees; blends run component by component, so content keeps them in -180..180.
    engine::Vector3 Rotation;
    engine::Vector3 Offset;
    float FOV = 60;
    // The rig sits at the ball's radius instead of the ball's height.
    bool MaintainHeight = false;

    template <engine::FieldListOf<CameraFollow> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Rotation);
        ENGINE_FIELD(fields, Offset);
        ENGINE_FIELD(fields, FOV);
        ENGINE_FIELD(fields, MaintainHeight);
    }
};

} // namespace squelbo
