#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace squelbo {

// An effect on the ball that shows on every zoom change and hides once the animation the content
// plays with it has ended.
class ZoomEffect final : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void StartRun() { SetRenderersEnabled(false); }

    // Kept for the content; the effect plays whatever its animation holds.
    std::vector<std::string> AnimationNames;

    template <engine::FieldListOf<ZoomEffect> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, AnimationNames);
    }

private:
    void OnZoomLevelChanged(int level);
    // The effect itself is the content's animation: nothing is done in code.
    void DoEffect(int /*level*/) {}
    void SetRenderersEnabled(bool enabled);

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::ScopedConnection _zoomChanged;
};

} // namespace squelbo
