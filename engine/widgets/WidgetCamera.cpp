#include "engine/widgets/WidgetCamera.h"

#include "engine/core/Application.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/widgets/HierarchyOrder.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetHits.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct Hit {
    Object* Target;
    int Depth;
    float Near;
    std::vector<int> Order;
};

// Whether a should be chosen over b.
bool Beats(const Hit& a, const Hit& b) {
    if (a.Depth != b.Depth) {
        return a.Depth > b.Depth;
    }
    if (a.Near != b.Near) {
        return a.Near < b.Near;
    }
    return HierarchyPathBefore(b.Order, a.Order);
}

bool InMask(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The cameras on the active objects of the subtree, in pre-order (as GetComponentsInChildren
// lists them, without building the list); stops when `visit` returns false.
template <class F>
bool VisitActiveCameras(const Object& object, F&& visit) {
    if (!object.ActiveInHierarchy()) {
        return true;
    }
    for (const auto& component : object.Components()) {
        auto* camera = dynamic_cast<WidgetCamera*>(component.get());
        if (camera != nullptr && !visit(*camera)) {
            return false;
        }
    }
    for (const Object* child : object.Children()) {
        if (!VisitActiveCameras(*child, visit)) {
            return false;
        }
    }
    return true;
}

// Active()'s lists: the cameras found by the last walk of the hierarchy, and the answer made
// from them, kept for its capacity.
struct ActiveCameras {
    std::vector<WidgetCamera*> Found;
    std::vector<WidgetCamera*> Answer;
    std::uint64_t FoundAt = 0;
    bool Known = false;
};

ActiveCameras& ActiveLists() {
    static ActiveCameras lists;
    static StaticResetFunction reset([] { lists.Known = false; });
    return lists;
}

} // namespace

float WidgetCamera::PixelsPerUnit() const { return PixelsPerUnit(VirtualHeight, VirtualWidth); }

float WidgetCamera::PixelsPerUnit(float virtualHeight, float virtualWidth) {
    // A nonsensical virtual height falls back to one unit per pixel rather than dividing by it.
    if (virtualHeight <= 0) {
        return 1.0f;
    }
    const float byHeight = static_cast<float>(Application::ScreenHeight()) / virtualHeight;
    if (virtualWidth <= 0) {
        return byHeight;
    }
    return std::min(byHeight, static_cast<float>(Application::ScreenWidth()) / virtualWidth);
}

Vector3 WidgetCamera::ScreenToWidget(Vector2 screen) const {
    const Vector3 centre = GetTransform().Position();
    const Vector2 half{Application::ScreenWidth() * 0.5f, Application::ScreenHeight() * 0.5f};
    const Vector2 offset = (screen - half) / PixelsPerUnit();
    return {centre.x + offset.x, centre.y + offset.y, centre.z};
}

Vector2 WidgetCamera::WidgetToScreen(const Vector3& point) const {
    const Vector3 centre = GetTransform().Position();
    const Vector2 half{Application::ScreenWidth() * 0.5f, Application::ScreenHeight() * 0.5f};
    return Vector2{point.x - centre.x, point.y - centre.y} * PixelsPerUnit() + half;
}

Object* WidgetCamera::Raycast(Vector2 screen) const {
    const Vector3 point = ScreenToWidget(screen);
    std::optional<Hit> best;
    for (const WidgetHitCandidate& box : WidgetHits::Candidates()) {
        Object* target = box.Target;
        if (!box.Enabled || target == nullptr || !target->ActiveInHierarchy() || target->IsPendingDestroy() ||
            !InMask(EventMask, target->Layer())) {
            continue;
        }
        const Vector3 half = box.Size * 0.5f;
        if (point.x < box.Centre.x - half.x || point.x > box.Centre.x + half.x || point.y < box.Centre.y - half.y ||
            point.y > box.Centre.y + half.y) {
            continue;
        }
        Hit hit{target, Widget::DepthOf(*target), box.Centre.z - half.z, HierarchyPath(*target)};
        if (!best || Beats(hit, *best)) {
            best = std::move(hit);
        }
    }
    return best ? best->Target : nullptr;
}

WidgetCamera* WidgetCamera::ForObject(const Object& object) {
    for (const Object* at = &object; at != nullptr; at = at->Parent()) {
        if (auto* camera = at->GetComponent<WidgetCamera>()) {
            return camera;
        }
    }
    WidgetCamera* found = nullptr;
    for (const Object* root : World::Current().Roots()) {
        VisitActiveCameras(*root, [&found](WidgetCamera& camera) {
            found = camera.Enabled() ? &camera : nullptr;
            return found == nullptr;
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

const std::vector<WidgetCamera*>& WidgetCamera::Active() {
    ActiveCameras& lists = ActiveLists();
    // The walk visits every component of the world, so it is made again only when a camera
    // came, went or was switched on or off since.
    if (!lists.Known || lists.FoundAt != _changes) {
        lists.Found.clear();
        for (const Object* root : World::Current().Roots()) {
            VisitActiveCameras(*root, [&lists](WidgetCamera& camera) {
                if (camera.Enabled()) {
                    lists.Found.push_back(&camera);
                }
                return true;
            });
        }
        lists.FoundAt = _changes;
        lists.Known = true;
    }
    std::vector<WidgetCamera*>& cameras = lists.Answer;
    cameras.clear();
    for (WidgetCamera* camera : lists.Found) {
        if (!camera->IsPendingDestroy()) {
            cameras.push_back(camera);
        }
    }
    // Sorted at each call, since a camera's depth may change without its knowing.
    InsertionSort(cameras.begin(), cameras.end(),
                  [](const WidgetCamera* a, const WidgetCamera* b) { return a->Depth > b->Depth; });
    return cameras;
}

} // namespace engine
