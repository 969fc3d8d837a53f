#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A bounding volume hierarchy over a mesh's triangles, so a ray cast visits a few small boxes
// and a handful of triangles instead of every triangle.
class TriangleTree {
public:
    struct Hit {
        float Distance = 0;
        // Position of the triangle's first index in the mesh's index list.
        std::size_t FirstIndex = 0;
    };

    // Indices must be in range (the mesh checks them).
    void Build(std::span<const Vector3> vertices, std::span<const std::uint32_t> triangles);
    bool Empty() const { return _nodes.empty(); }
    // Of the vertices the triangles use; empty bounds at the origin when there are none.
    Bounds LocalBounds() const;

    // The nearest front-face hit within maxT; any direction length (t is in its units).
    std::optional<Hit> Raycast(Vector3 origin, Vector3 direction, float maxT) const;

private:
    struct Node {
        Vector3 Min;
        Vector3 Max;
        // A leaf holds Count triangles from First; an inner node's children are First and First + 1.
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
    };

    void Split(std::uint32_t node, std::uint32_t first, std::uint32_t count, std::vector<Vector3>& centroids);

    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _order;  // triangle numbers in leaf order
    std::vector<Vector3> _corners;      // three per triangle, in leaf order
};

} // namespace engine
