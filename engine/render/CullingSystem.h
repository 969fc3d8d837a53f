#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

#include <cstdint>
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
// its own. A pass keeps its visible list from the frame before while nothing in it changed.
class CullingSystem : public EngineSystem {
public:
    CullingSystem();
    ~CullingSystem() override;

    void OnRender() override { Cull(); }
    void OnTeardown() override { _passes.clear(); }

    void Cull();
    const std::vector<CameraPass>& Passes() const { return _passes; }

private:
    // A pass's camera, its view volume and what it saw, by renderer slot.
    struct View {
        Camera* Source = nullptr;
        Frustum Volume;
        std::vector<std::uint8_t> Seen;
        // The renderer table's layout the visible list was made for; 0 when it must be made again.
        std::uint64_t ListLayout = 0;
    };
    struct Planned {
        Camera* View;
        Camera* Base;
    };

    void PlanPasses();
    void KeepOrReplace(std::size_t index, const Planned& planned);
    void CullView(std::size_t index);
    void TellRenderers();

    std::vector<CameraPass> _passes;
    // One per pass, by the same index; more are kept when passes are dropped, with their capacity.
    std::vector<View> _views;
    // Kept between frames with their capacity, so that planning does not allocate.
    std::vector<std::vector<Ref<Renderer>>> _spareVisible;
    std::vector<const Camera*> _overlaid;
    std::vector<Planned> _plan;
    std::vector<std::uint8_t> _inside;
    std::vector<std::uint8_t> _anySeen;
};

} // namespace engine
