#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Boxes held as columns (centres and extents by axis, all of one length), to be tested many at
// a time.
struct BoxColumns {
    std::span<const float> CentreX, CentreY, CentreZ, ExtentX, ExtentY, ExtentZ;
};

// The six planes of a view volume, normals pointing inwards: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> Planes;

    // From a projection times view matrix whose clip space has x, y and z in [-w, w].
    static Frustum FromViewProjection(const Matrix4x4& viewProjection);
    bool Contains(Vector3 point) const;
    // Conservative: a box near a corner outside every plane but none alone may count as inside,
    // which only costs a draw. Inline, as culling runs it for every renderer and camera.
    bool Intersects(const Bounds& box) const {
        for (std::size_t i = 0; i < 6; ++i) {
            // The signed distance of the box's corner furthest along the normal.
            const float reach = _nx[i] * box.Center.x + _ny[i] * box.Center.y + _nz[i] * box.Center.z + _d[i] +
                                _ax[i] * box.Extents.x + _ay[i] * box.Extents.y + _az[i] * box.Extents.z;
            if (reach < 0) {
                return false;
            }
        }
        return true;
    }
    // Intersects for every box: inside[i] is 1 or 0. Without early exits, so that the compiler
    // can test several boxes at once.
    void IntersectsEach(const BoxColumns& boxes, std::span<std::uint8_t> inside) const;
    // The same planes to the bit, so that every box gets the same answer from both.
    bool SameAs(const Frustum& other) const {
        return _nx == other._nx && _ny == other._ny && _nz == other._nz && _d == other._d;
    }

private:
    // The planes again, component by component, with |normal| precomputed for the box test.
    std::array<float, 6> _nx{}, _ny{}, _nz{}, _d{}, _ax{}, _ay{}, _az{};
};

} // namespace engine
