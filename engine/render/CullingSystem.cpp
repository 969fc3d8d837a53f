#include "engine/render/CullingSystem.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An affine transform by its columns: the culling pass's own, cheaper than full 4x4 products
// because rotations are known to be unit quaternions and the bottom row is known.
struct Affine {
    Vector3 X, Y, Z, T;

    Vector3 Point(Vector3 p) const { return X * p.x + Y * p.y + Z * p.z + T; }
    Vector3 Direction(Vector3 d) const { return X * d.x + Y * d.y + Z * d.z; }
};

Affine LocalAffine(const Transform& transform) {
    const Quaternion& q = transform.LocalRotation(); // kept normalised by Transform
    const Vector3& s = transform.LocalScale();
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    return {Vector3(1 - (yy + zz), xy + wz, xz - wy) * s.x, Vector3(xy - wz, 1 - (xx + zz), yz + wx) * s.y,
            Vector3(xz + wy, yz - wx, 1 - (xx + yy)) * s.z, transform.LocalPosition()};
}

Affine WorldAffine(const Transform& transform) {
    const Affine local = LocalAffine(transform);
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        return local;
    }
    const Affine above = WorldAffine(*parent);
    return {above.Direction(local.X), above.Direction(local.Y), above.Direction(local.Z), above.Point(local.T)};
}

// Renderers of one rig are usually registered together, so the last parent's transform is kept
// for the pass (transforms do not move while culling runs).
class ParentCache {
public:
    Affine World(const Transform& transform) {
        const Affine local = LocalAffine(transform);
        const Transform* parent = transform.Parent();
        if (parent == nullptr) {
            return local;
        }
        if (parent != _parent) {
            _parent = parent;
            _parentWorld = WorldAffine(*parent);
        }
        const Affine& above = _parentWorld;
        return {above.Direction(local.X), above.Direction(local.Y), above.Direction(local.Z), above.Point(local.T)};
    }

private:
    const Transform* _parent = nullptr;
    Affine _parentWorld{};
};

Bounds WorldBox(const Bounds& local, const Affine& m) {
    const Vector3 e = local.Extents;
    Bounds world;
    world.Center = m.Point(local.Center);
    world.Extents = {std::abs(m.X.x) * e.x + std::abs(m.Y.x) * e.y + std::abs(m.Z.x) * e.z,
                     std::abs(m.X.y) * e.x + std::abs(m.Y.y) * e.y + std::abs(m.Z.y) * e.z,
                     std::abs(m.X.z) * e.x + std::abs(m.Y.z) * e.y + std::abs(m.Z.z) * e.z};
    return world;
}

} // namespace

struct CullingSystem::View {
    Camera* Source;
    Frustum Volume;
    std::size_t Pass;
};

CullingSystem::CullingSystem() = default;
CullingSystem::~CullingSystem() = default;

void CullingSystem::PlanPasses() {
    // The visible lists keep their capacity from frame to frame.
    for (CameraPass& pass : _passes) {
        pass.Visible.clear();
        _spareVisible.push_back(std::move(pass.Visible));
    }
    _passes.clear();
    _views.clear();
    _overlaid.clear();
    const std::vector<Camera*>& cameras = Camera::AllCameras();
    for (const Camera* camera : cameras) {
        for (const Ref<Camera>& overlay : camera->Overlays) {
            if (const Camera* target = overlay.Get(); target != nullptr && target != camera) {
                _overlaid.push_back(target);
            }
        }
    }
    const auto addPass = [this](Camera& camera, Camera* base) {
        _views.push_back({&camera, camera.GetFrustum(), _passes.size()});
        std::vector<Ref<Renderer>> visible;
        if (!_spareVisible.empty()) {
            visible = std::move(_spareVisible.back());
            _spareVisible.pop_back();
        }
        _passes.push_back({Ref<Camera>(&camera), Ref<Camera>(base), std::move(visible)});
    };
    for (Camera* camera : cameras) {
        if (std::find(_overlaid.begin(), _overlaid.end(), camera) != _overlaid.end()) {
            continue;
        }
        addPass(*camera, nullptr);
        for (const Ref<Camera>& overlay : camera->Overlays) {
            Camera* target = overlay.Get();
            if (target != nullptr && target != camera && target->IsActiveAndEnabled()) {
                addPass(*target, camera);
            }
        }
    }
}

void CullingSystem::Cull() {
    PlanPasses();
    ParentCache parents;
    for (Renderer* renderer : Renderer::All()) {
        const std::optional<Bounds> local = renderer->LocalBounds();
        if (!local) {
            renderer->SetCulledVisible(false);
            continue;
        }
        const Bounds world = WorldBox(*local, parents.World(renderer->GetTransform()));
        const int layer = renderer->Layer();
        bool visible = false;
        for (const View& view : _views) {
            if (view.Source->SeesLayer(layer) && view.Volume.Intersects(world)) {
                visible = true;
                _passes[view.Pass].Visible.emplace_back(renderer);
            }
        }
        renderer->SetCulledVisible(visible);
    }
}

} // namespace engine
