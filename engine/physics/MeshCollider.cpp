/*
 * Casts rays against a triangle mesh by carrying the ray into local space, searching a triangle
 * tree there and turning the hit triangle back into a world normal. The tree and the world
 * matrices are cached separately, so moving the object does not rebuild the tree. Both caches are
 * mutable and filled by const calls, on demand.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::OnCreate() {
    if (_mesh != nullptr) {
        return;
    }
    if (const MeshFilter* filter = GetComponent<MeshFilter>()) {
        _mesh = filter->SharedMesh();
    }
}

const TriangleTree& MeshCollider::Tree() const {
    const Mesh* mesh = _mesh.get();
    // The null test comes before the version is read. With no mesh and no earlier build, both
    // pointers are null and the empty tree is returned as it is.
    if (mesh == _treeMesh && (mesh == nullptr || mesh->Version() == _treeVersion)) {
        return _tree;
    }
    _treeMesh = mesh;
    _treeVersion = mesh != nullptr ? mesh->Version() : 0;
    if (mesh != nullptr) {
        _tree.Build(mesh->Vertices(), mesh->Triangles());
    } else {
        _tree.Build({}, {});
    }
    return _tree;
}

const MeshCollider::Placement& MeshCollider::Placed() const {
    const Transform& transform = GetTransform();
    if (_placement.Known && transform.ChangeStamp() <= _placement.Stamp) {
        return _placement;
    }
    _placement.ToWorld = transform.LocalToWorld();
    _placement.Determinant = _placement.ToWorld.Determinant();
    // A matrix flattened to zero determinant has no inverse; Raycast gives up on that determinant
    // before it reads ToLocal.
    _placement.ToLocal = _placement.Determinant != 0 ? _placement.ToWorld.Inverse() : Matrix4x4();
    _placement.Stamp = Transform::ObserveChanges();
    _placement.Known = true;
    return _placement;
}

Bounds MeshCollider::WorldBounds() const {
    const Matrix4x4 m = GetTransform().LocalToWorld();
    if (_mesh == nullptr) {
        // Without a mesh the bounds are a single point at the object's origin.
        return Bounds(m.MultiplyPoint3x4(Vector3::Zero), Vector3::Zero);
    }
    return Bounds::Transformed(Tree().LocalBounds(), m);
}

std::optional<SurfaceHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (_mesh == nullptr || _mesh->TriangleCount() == 0) {
        return std::nullopt;
    }
    const Placement& placed = Placed();
    const Matrix4x4& m = placed.ToWorld;
    const float determinant = placed.Determinant;
    if (determinant == 0) {
        return std::nullopt;
    }
    // Testing in local space keeps the ray parameter equal to the world distance, because the
    // direction is carried over unnormalised.
    const Matrix4x4& toLocal = placed.ToLocal;
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.Origin);
    // At a uniform scale of 2 a unit world direction becomes 0.5 long here, so a triangle 3 local
    // units away is hit at parameter 6, its world distance.
    const Vector3 direction = toLocal.MultiplyVector(ray.Direction);
    const auto hit = Tree().Raycast(origin, direction, maxDistance);
    if (!hit) {
        return std::nullopt;
    }
    const auto& vertices = _mesh->Vertices();
    const auto& triangles = _mesh->Triangles();
    // This is a position in the index list, not a vertex number, so the corners are looked up
    // through triangles.
    const std::size_t first = hit->FirstIndex;
    const Vector3 v0 = m.MultiplyPoint3x4(vertices[triangles[first]]);
    const Vector3 v1 = m.MultiplyPoint3x4(vertices[triangles[first + 1]]);
    const Vector3 v2 = m.MultiplyPoint3x4(vertices[triangles[first + 2]]);
    // The front side is decided in local space, so a mirrored object keeps its outside out;
    // mirroring turns the world winding over, hence the sign.
    const Vector3 normal = Vector3::Cross(v1 - v0, v2 - v0).Normalized();
    return SurfaceHit{hit->Distance, determinant > 0 ? normal : -normal};
}

} // namespace engine
