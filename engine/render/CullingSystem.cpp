#include "engine/render/CullingSystem.h"

#include "engine/core/Object.h"
#include "engine/render/RendererBoxes.h"

#include <algorithm>

namespace engine {
namespace {

// The lists kept by renderer slot take the table's room at once, so none grows as renderers come on.
template <class T>
void KeepRoom(std::vector<T>& list, std::size_t room) {
    if (list.capacity() < room) {
        list.reserve(room);
    }
}

} // namespace

CullingSystem::CullingSystem() = default;
CullingSystem::~CullingSystem() = default;

void CullingSystem::PlanPasses() {
    _plan.clear();
    _overlaid.clear();
    const std::vector<Camera*>& cameras = Camera::AllCameras();
    for (const Camera* camera : cameras) {
        for (const Ref<Camera>& overlay : camera->Overlays) {
            if (const Camera* target = overlay.Get(); target != nullptr && target != camera) {
                _overlaid.push_back(target);
            }
        }
    }
    for (Camera* camera : cameras) {
        if (std::find(_overlaid.begin(), _overlaid.end(), camera) != _overlaid.end()) {
            continue;
        }
        _plan.push_back({camera, nullptr});
        for (const Ref<Camera>& overlay : camera->Overlays) {
            Camera* target = overlay.Get();
            if (target != nullptr && target != camera && target->IsActiveAndEnabled()) {
                _plan.push_back({target, camera});
            }
        }
    }
    // The visible lists keep their capacity from frame to frame.
    while (_passes.size() > _plan.size()) {
        _passes.back().Visible.clear();
        _spareVisible.push_back(std::move(_passes.back().Visible));
        _passes.pop_back();
    }
    if (_views.size() < _plan.size()) {
        _views.resize(_plan.size());
    }
    for (std::size_t i = 0; i < _plan.size(); ++i) {
        KeepOrReplace(i, _plan[i]);
    }
}

void CullingSystem::KeepOrReplace(std::size_t index, const Planned& planned) {
    View& view = _views[index];
    view.Source = planned.View;
    view.Volume = planned.View->GetFrustum();
    const Ref<Camera> camera(planned.View);
    if (index < _passes.size()) {
        CameraPass& pass = _passes[index];
        pass.OverlayOf = Ref<Camera>(planned.Base);
        if (!(pass.View == camera)) {
            pass.View = camera;
            view.ListLayout = 0;
        }
        return;
    }
    std::vector<Ref<Renderer>> visible;
    if (!_spareVisible.empty()) {
        visible = std::move(_spareVisible.back());
        _spareVisible.pop_back();
    }
    _passes.push_back({camera, Ref<Camera>(planned.Base), std::move(visible)});
    view.ListLayout = 0;
}

void CullingSystem::Cull() {
    PlanPasses();
    RendererBoxes& boxes = RendererBoxes::Instance();
    boxes.Refresh();
    KeepRoom(_inside, boxes.Room());
    KeepRoom(_anySeen, boxes.Room());
    _inside.resize(boxes.Count());
    _anySeen.assign(boxes.Count(), 0);
    for (std::size_t i = 0; i < _passes.size(); ++i) {
        CullView(i);
    }
    TellRenderers();
}

void CullingSystem::CullView(std::size_t index) {
    const RendererBoxes& boxes = RendererBoxes::Instance();
    View& view = _views[index];
    view.Volume.IntersectsEach(boxes.Boxes(), _inside);
    const std::span<const std::uint32_t> layerBits = boxes.LayerBits();
    const std::uint32_t mask = view.Source->CullingMask;
    const std::size_t count = boxes.Count();
    KeepRoom(view.Seen, boxes.Room());
    view.Seen.resize(count);
    bool changed = view.ListLayout != boxes.Layout();
    for (std::size_t slot = 0; slot < count; ++slot) {
        const std::uint8_t seen = _inside[slot] & ((layerBits[slot] & mask) != 0 ? 1 : 0);
        changed |= seen != view.Seen[slot];
        view.Seen[slot] = seen;
        _anySeen[slot] |= seen;
    }
    if (!changed) {
        return;
    }
    std::vector<Ref<Renderer>>& visible = _passes[index].Visible;
    visible.clear();
    KeepRoom(visible, boxes.Room());
    const std::vector<Renderer*>& renderers = boxes.Renderers();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (view.Seen[slot] != 0) {
            visible.emplace_back(renderers[slot]);
        }
    }
    view.ListLayout = boxes.Layout();
}

void CullingSystem::TellRenderers() {
    RendererBoxes& boxes = RendererBoxes::Instance();
    const std::span<std::uint8_t> told = boxes.Told();
    const std::vector<Renderer*>& renderers = boxes.Renderers();
    for (std::size_t slot = 0; slot < told.size(); ++slot) {
        if (told[slot] != _anySeen[slot]) {
            told[slot] = _anySeen[slot];
            renderers[slot]->SetCulledVisible(told[slot] != 0);
        }
    }
}

} // namespace engine
