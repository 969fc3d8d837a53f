/*
 * Decides once per Cull which renderers each camera sees, and tells a renderer when the combined
 * answer over all passes changes. PlanPasses lists the cameras with their overlays and marks which
 * views can reuse earlier results; then the shared RendererBoxes are refreshed, each view is
 * culled whole or only for changed slots, and TellRenderers reports the differences. Views and
 * passes share an index, and per-renderer data is indexed by box slot, so results carry over only
 * while the slot layout stays the same. Planning must come before the refresh, because it compares
 * against the state the last refresh left.
 */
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

// Draw order is by depth, with a base camera's overlays right behind it. If A at depth 0 has
// overlay C at depth 2, and B is at depth 1, the plan is A, C over A, B.
void CullingSystem::PlanPasses() {
    _plan.clear();
    _overlaid.clear();
    const std::vector<Camera*>& cameras = Camera::AllCameras();
    for (const Camera* camera : cameras) {
        for (const Ref<Camera>& overlay : camera->Overlays) {
            // A camera listing itself is ignored; otherwise it would count as overlaid and lose
            // its own pass. Only enabled cameras are walked here, so an overlay whose base is off
            // still gets a pass of its own.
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
    // Views only grow. One left without a pass keeps its old Seen flags, but its CulledAt falls
    // behind, so KeepOrReplace will not take it as current later.
    if (_views.size() < _plan.size()) {
        _views.resize(_plan.size());
    }
    for (std::size_t i = 0; i < _plan.size(); ++i) {
        KeepOrReplace(i, _plan[i]);
    }
}

CullingSystem::Lens CullingSystem::Lens::Of(const Camera& camera) {
    return {camera.Orthographic, camera.OrthographicSize, camera.FieldOfView, camera.FitAspect,
            camera.Near,         camera.Far,              camera.Aspect()};
}

void CullingSystem::KeepOrReplace(std::size_t index, const Planned& planned) {
    View& view = _views[index];
    const Camera& source = *planned.View;
    const Lens lens = Lens::Of(source);
    // What the view saw is kept when it was culled for the same camera in this system's last
    // pass, right after the last refresh; its volume too while the camera neither moved since
    // that refresh nor changed its lens.
    const RendererBoxes& boxes = RendererBoxes::Instance();
    // The second test catches a refresh made by someone else since this system's last Cull, whose
    // changed slots this view never looked at.
    const bool current = view.Source == planned.View && view.CulledAt == _refreshes && boxes.Refreshes() == _refreshes;
    const bool still = current && source.GetTransform().ChangeStamp() <= boxes.Observed() && lens == view.VolumeLens;
    view.Whole = !current || view.Mask != source.CullingMask;
    // A moved camera or new lens costs a new frustum, but if that equals the old volume the kept
    // flags still hold. The mask is checked apart from the lens because it alters what is seen
    // without altering the volume.
    if (!still) {
        const Frustum volume = source.GetFrustum();
        view.Whole |= !volume.SameAs(view.Volume);
        view.Volume = volume;
        view.VolumeLens = lens;
    }
    view.Source = planned.View;
    view.Mask = source.CullingMask;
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
    // The list starts empty while the view may hold Seen flags from an earlier frame. Without this
    // reset, a cull that found the same flags would report no change and leave the list empty.
    view.ListLayout = 0;
}

void CullingSystem::Cull() {
    PlanPasses();
    RendererBoxes& boxes = RendererBoxes::Instance();
    boxes.Refresh();
    // Changes are known slot by slot only when this system saw the refresh before and the
    // slots did not move since.
    const bool everything = boxes.ChangedAll() || boxes.Refreshes() != _refreshes + 1 || boxes.Layout() != _layout;
    _refreshes = boxes.Refreshes();
    _layout = boxes.Layout();
    // A pass gone takes what only it saw with it.
    _tellAll = everything || _passes.size() != _passCount;
    _passCount = _passes.size();
    _flipped.clear();
    KeepRoom(_flipped, boxes.Room());
    for (std::size_t i = 0; i < _passes.size(); ++i) {
        _views[i].Whole |= everything;
    }
    for (std::size_t i = 0; i < _passes.size(); ++i) {
        CullView(i);
    }
    TellRenderers();
}

void CullingSystem::CullView(std::size_t index) {
    const RendererBoxes& boxes = RendererBoxes::Instance();
    View& view = _views[index];
    view.CulledAt = boxes.Refreshes();
    bool changed = view.ListLayout != boxes.Layout();
    // The cull must run even when the layout alone already calls for a new list, as it also brings
    // Seen up to date; the compound assignment does not short-circuit.
    changed |= view.Whole ? CullWhole(view) : CullChanged(view);
    if (!changed) {
        return;
    }
    std::vector<Ref<Renderer>>& visible = _passes[index].Visible;
    visible.clear();
    KeepRoom(visible, boxes.Room());
    const std::vector<Renderer*>& renderers = boxes.Renderers();
    const std::size_t count = boxes.Count();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (view.Seen[slot] != 0) {
            visible.emplace_back(renderers[slot]);
        }
    }
    view.ListLayout = boxes.Layout();
}

// Tests every slot and compares with the flags left at this view index, even if another camera
// held it before, so that the flips noted are exactly what TellRenderers must look at again.
bool CullingSystem::CullWhole(View& view) {
    const RendererBoxes& boxes = RendererBoxes::Instance();
    const std::size_t count = boxes.Count();
    KeepRoom(_inside, boxes.Room());
    _inside.resize(count);
    view.Volume.IntersectsEach(boxes.Boxes(), _inside);
    const std::span<const std::uint32_t> layerBits = boxes.LayerBits();
    KeepRoom(view.Seen, boxes.Room());
    // Resizing keeps the old flags for the comparison below, and slots added start as unseen.
    view.Seen.resize(count);
    bool changed = false;
    for (std::size_t slot = 0; slot < count; ++slot) {
        const std::uint8_t seen = _inside[slot] & ((layerBits[slot] & view.Mask) != 0 ? 1 : 0);
        if (seen != view.Seen[slot]) {
            changed = true;
            view.Seen[slot] = seen;
            NoteFlipped(slot);
        }
    }
    return changed;
}

// Valid only while volume, mask and layout are those of the last cull, because unchanged slots
// keep their flags untested. Flips need no note here: TellRenderers goes through the changed slots
// anyway.
bool CullingSystem::CullChanged(View& view) {
    const RendererBoxes& boxes = RendererBoxes::Instance();
    const BoxColumns columns = boxes.Boxes();
    const std::span<const std::uint32_t> layerBits = boxes.LayerBits();
    bool changed = false;
    for (const std::uint32_t slot : boxes.Changed()) {
        const Bounds box(Vector3(columns.CentreX[slot], columns.CentreY[slot], columns.CentreZ[slot]),
                         Vector3(columns.ExtentX[slot], columns.ExtentY[slot], columns.ExtentZ[slot]));
        const std::uint8_t seen = (layerBits[slot] & view.Mask) != 0 && view.Volume.Intersects(box) ? 1 : 0;
        changed |= seen != view.Seen[slot];
        view.Seen[slot] = seen;
    }
    return changed;
}

// A slot that flips in two views is listed twice. With room for 64, three views flipping 30 each
// would need 90 entries, so the list is given up instead of growing.
void CullingSystem::NoteFlipped(std::size_t slot) {
    if (_tellAll) {
        return;
    }
    // The list holds a slot per renderer; past that (several views flipping many), all are told.
    if (_flipped.size() == _flipped.capacity()) {
        _tellAll = true;
        return;
    }
    _flipped.push_back(static_cast<std::uint32_t>(slot));
}

void CullingSystem::TellRenderers() {
    RendererBoxes& boxes = RendererBoxes::Instance();
    const std::span<std::uint8_t> told = boxes.Told();
    const std::vector<Renderer*>& renderers = boxes.Renderers();
    if (_tellAll) {
        KeepRoom(_anySeen, boxes.Room());
        _anySeen.assign(told.size(), 0);
        for (std::size_t i = 0; i < _passes.size(); ++i) {
            const std::uint8_t* seen = _views[i].Seen.data();
            for (std::size_t slot = 0; slot < told.size(); ++slot) {
                // A renderer counts as visible when at least one pass sees it, so leaving one
                // camera's view while still in another's causes no call.
                _anySeen[slot] |= seen[slot];
            }
        }
        for (std::size_t slot = 0; slot < told.size(); ++slot) {
            if (told[slot] != _anySeen[slot]) {
                told[slot] = _anySeen[slot];
                renderers[slot]->SetCulledVisible(told[slot] != 0);
            }
        }
        return;
    }
    // Only a changed box or a result that flipped in a whole view can change what any view saw.
    for (const std::span<const std::uint32_t> slots : {boxes.Changed(), std::span<const std::uint32_t>(_flipped)}) {
        for (const std::uint32_t slot : slots) {
            TellOne(slot, told, renderers);
        }
    }
}

// Repeating a slot is harmless: the first call stores the new answer in told, so a later one finds
// no difference and does not call the renderer again.
void CullingSystem::TellOne(std::uint32_t slot, std::span<std::uint8_t> told, const std::vector<Renderer*>& renderers) {
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < _passes.size(); ++i) {
        any |= _views[i].Seen[slot];
    }
    if (told[slot] != any) {
        told[slot] = any;
        renderers[slot]->SetCulledVisible(any != 0);
    }
}

} // namespace engine
