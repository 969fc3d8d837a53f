#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// Turns a flat object towards the viewer every frame: to the run camera's fixed billboard
// rotation, or to look at the main camera. Without that camera the object keeps its rotation
// (the world map has no run camera).
class BillBoard final : public engine::Component {
public:
    void OnFrame() override;

    // After the look-at, tipped a quarter turn about its own right axis.
    bool FaceCameraAlongYAxis = false;
    bool FixedCameraBillBoard = true;

    template <engine::FieldListOf<BillBoard> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FaceCameraAlongYAxis);
        ENGINE_FIELD(fields, FixedCameraBillBoard);
    }
};

} // namespace squelbo
