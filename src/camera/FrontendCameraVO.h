#pragma once

#include "camera/CameraNames.h"

#include "engine/content/FieldList.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace squelbo {

// A world-map camera preset: the object whose camera the directed camera copies, and how to get
// there. Copied by value; nothing compares presets by identity.
struct FrontendCameraVO {
    CameraNames::Frontend CameraName = CameraNames::Frontend::HillSide;
    engine::Ref<engine::Object> CameraObject;
    float Delay = 0;
    float TransitionInTime = 0;
    float TransitionOutTime = 0;
    float HoldTime = 0;
    float Easing = 0;

    FrontendCameraVO Clone() const { return *this; }

    template <engine::FieldListOf<FrontendCameraVO> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, CameraName);
        ENGINE_FIELD(fields, CameraObject);
        ENGINE_FIELD(fields, Delay);
        ENGINE_FIELD(fields, TransitionInTime);
        ENGINE_FIELD(fields, TransitionOutTime);
        ENGINE_FIELD(fields, HoldTime);
        ENGINE_FIELD(fields, Easing);
    }
};

} // namespace squelbo
