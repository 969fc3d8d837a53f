#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// One camera's share of a frame, in drawing order.
struct CameraPass {
    Ref<Camera> View;
    // The base camera this overlay draws over; none for a base camera.
    Ref<Camera> OverlayOf;
    std::vector<Ref<Renderer>> Visible;
};

// Culling in the render step: every live renderer is tested against every enabled camera, and
// the result is what IsVisible() reports until the next pass (so game code sees the previous
// frame's). The passes list what the backend draws: base cameras by depth, each followed by its
// enabled overlays front first. A camera in some enabled camera's overlay stack is not drawn on
// its own.
class CullingSystem : public EngineSystem {
public:
    CullingSystem();
    ~CullingSystem() override;

    void OnRender() override { Cull(); }
    void OnTeardown() override { _passes.clear(); }

    void Cull();
    const std::vector<CameraPass>& Passes() const { return _passes; }

private:
    struct View; // a camera's pass and its view volume

    void PlanPasses();

    std::vector<CameraPass> _passes;
    std::vector<View> _views;
    // Kept between frames with their capacity, so that planning does not allocate.
    std::vector<std::vector<Ref<Renderer>>> _spareVisible;
    std::vector<const Camera*> _overlaid;
};

} // namespace engine
