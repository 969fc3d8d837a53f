#pragma once

#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

#include <vector>

namespace squelbo {

// The splat the finger leaves on the screen while the splat finger runs: it pops where the tap
// began, and is gone when the next run is reset.
class SplatFingerController final : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // The overlay's camera, which places the splat under the finger.
    engine::Ref<engine::Camera> GUICamera;

    template <engine::FieldListOf<SplatFingerController> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, GUICamera);
    }

private:
    void OnTouchDown(engine::Vector2 screen);
    void OnRunStateChanged(InGameController::State state);

    std::vector<engine::ScopedConnection> _subscriptions;
};

} // namespace squelbo
