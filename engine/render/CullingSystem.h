#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <span>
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
// its own. A pass keeps its visible list from the frame before while nothing in it changed, and
// a camera whose view and mask stayed tests only the renderers whose box or layer changed.
class CullingSystem : public EngineSystem {
public:
    CullingSystem();
    ~CullingSystem() override;

    void OnRender() override { Cull(); }
    void OnTeardown() override { _passes.clear(); }

    void Cull();
    const std::vector<CameraPass>& Passes() const { return _passes; }

private:
    // What a camera's view volume is made from besides its transform.
    struct Lens {
        bool Orthographic = false;
        float OrthographicSize = 0, FieldOfView = 0, FitAspect = 0, Near = 0, Far = 0, Aspect = 0;

        static Lens Of(const Camera& camera);
        bool operator==(const Lens&) const = default;
    };
    // A pass's camera, its view volume and what it saw, by renderer slot.
    struct View {
        Camera* Source = nullptr;
        Frustum Volume;
        Lens VolumeLens;
        std::vector<std::uint8_t> Seen;
        // The renderer table's layout the visible list was made for; 0 when it must be made again.
        std::uint64_t ListLayout = 0;
        // The mask Seen was worked out under.
        std::uint32_t Mask = 0;
        // The box table's refresh this view was last culled after.
        std::uint64_t CulledAt = 0;
        // Whether Seen must be worked out for every slot this pass.
        bool Whole = true;
    };
    struct Planned {
        Camera* View;
        Camera* Base;
    };

    void PlanPasses();
    void KeepOrReplace(std::size_t index, const Planned& planned);
    void CullView(std::size_t index);
    // Tests every slot; true when any result changed. Lists the slots whose result changed.
    bool CullWhole(View& view);
    // Tests the slots the boxes changed in; true when any result changed.
    bool CullChanged(View& view);
    void NoteFlipped(std::size_t slot);
    void TellRenderers();
    void TellOne(std::uint32_t slot, std::span<std::uint8_t> told, const std::vector<Renderer*>& renderers);

    std::vector<CameraPass> _passes;
    // One per pass, by the same index; more are kept when passes are dropped, with their capacity.
    std::vector<View> _views;
    // Kept between frames with their capacity, so that planning does not allocate.
    std::vector<std::vector<Ref<Renderer>>> _spareVisible;
    std::vector<const Camera*> _overlaid;
    std::vector<Planned> _plan;
    std::vector<std::uint8_t> _inside;
    std::vector<std::uint8_t> _anySeen;
    // Slots whose result changed in a view tested whole, which must be told again besides the
    // changed boxes'; listed only while telling every renderer is not already planned.
    std::vector<std::uint32_t> _flipped;
    // The box table's refresh and layout this system last culled, so that it knows when the
    // changes it is told of are all there are.
    std::uint64_t _refreshes = 0;
    std::uint64_t _layout = 0;
    std::size_t _passCount = 0;
    // The table or the passes changed, so every renderer is told again.
    bool _tellAll = true;
};

} // namespace engine
