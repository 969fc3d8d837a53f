/*
 * Turns a projection times view matrix into six inward planes and tests points and boxes against
 * them. FromViewProjection fills both the planes and their per-component copies: Contains reads
 * the former, the box tests only the latter, so the two must be made together.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {
namespace {

// The distance is divided by the same length as the normal, so plane distances come out in the
// units of the tested points. A row with no direction leaves a default plane instead of dividing
// by zero.
Plane Normalised(Vector4 row) {
    const float length = std::sqrt(row.x * row.x + row.y * row.y + row.z * row.z);
    Plane plane;
    if (length > 0) {
        plane.Normal = Vector3(row.x, row.y, row.z) / length;
        plane.Distance = row.w / length;
    }
    return plane;
}

} // namespace

Frustum Frustum::FromViewProjection(const Matrix4x4& m) {
    // Each plane is the fourth row plus or minus another (clip-space -w <= x, y, z <= w).
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    Frustum frustum;
    // With an identity matrix, r3 + r0 is (1, 0, 0, 1): normal +x and distance 1, so a point at x
    // = -1 lies on the left plane and x = -2 gives -1, outside.
    frustum.Planes = {Normalised(r3 + r0), Normalised(r3 - r0), Normalised(r3 + r1),
                      Normalised(r3 - r1), Normalised(r3 + r2), Normalised(r3 - r2)};
    for (std::size_t i = 0; i < frustum.Planes.size(); ++i) {
        const Plane& plane = frustum.Planes[i];
        frustum._nx[i] = plane.Normal.x;
        frustum._ny[i] = plane.Normal.y;
        frustum._nz[i] = plane.Normal.z;
        frustum._d[i] = plane.Distance;
        frustum._ax[i] = std::abs(plane.Normal.x);
        frustum._ay[i] = std::abs(plane.Normal.y);
        frustum._az[i] = std::abs(plane.Normal.z);
    }
    return frustum;
}

void Frustum::IntersectsEach(const BoxColumns& boxes, std::span<std::uint8_t> inside) const {
    const float* cx = boxes.CentreX.data();
    const float* cy = boxes.CentreY.data();
    const float* cz = boxes.CentreZ.data();
    const float* ex = boxes.ExtentX.data();
    const float* ey = boxes.ExtentY.data();
    const float* ez = boxes.ExtentZ.data();
    // The output's length sets the count, so each column must hold at least that many boxes.
    const std::size_t count = inside.size();
    for (std::size_t b = 0; b < count; ++b) {
        // The same sum, in the same order, as Intersects.
        const auto outside = [&](std::size_t i) -> unsigned {
            const float reach = _nx[i] * cx[b] + _ny[i] * cy[b] + _nz[i] * cz[b] + _d[i] + _ax[i] * ex[b] +
                                _ay[i] * ey[b] + _az[i] * ez[b];
            return reach < 0 ? 1 : 0;
        };
        // Every plane is tested (no early exit) so that the compiler runs several boxes at a time.
        const unsigned out = outside(0) | outside(1) | outside(2) | outside(3) | outside(4) | outside(5);
        inside[b] = out != 0 ? 0 : 1;
    }
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& plane : Planes) {
        // A point exactly on a plane gives 0 and counts as inside, as a touching box does.
        if (plane.GetDistanceToPoint(point) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace engine
