/*
 * Builds a binary tree of bounding boxes over a mesh's triangles and finds the nearest front-face
 * hit of a ray through it. Building splits the triangles at the median centroid, then stores
 * copies of their corners in leaf order, so a cast does not touch the mesh. A cast visits nearer
 * boxes first and shortens its reach with each hit. The tree is a snapshot, so changed vertices or
 * indices need another Build.
 */
#include "engine/physics/TriangleTree.h"

#include "engine/physics/Shapes.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace engine {
namespace {

// A leaf holds more than this only when its triangles' centroids coincide and no split can part
// them.
constexpr std::uint32_t LeafSize = 4;

float At(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Cannot be mistaken for a real entry, since those are clamped to 0 or more.
constexpr float Miss = -1;

// Entry parameter of the ray into the box, or Miss when it misses within [0, maxT].
float Entry(const Vector3& origin, const Vector3& inverse, const Vector3& min, const Vector3& max, float maxT) {
    const float x0 = (min.x - origin.x) * inverse.x;
    const float x1 = (max.x - origin.x) * inverse.x;
    const float y0 = (min.y - origin.y) * inverse.y;
    const float y1 = (max.y - origin.y) * inverse.y;
    const float z0 = (min.z - origin.z) * inverse.z;
    const float z1 = (max.z - origin.z) * inverse.z;
    // Clamping at 0 makes a ray that starts inside the box enter at once, rather than behind its
    // origin.
    const float enter = Max(Max(Min(x0, x1), Min(y0, y1)), Max(Min(z0, z1), 0.0f));
    const float exit = Min(Min(Max(x0, x1), Max(y0, y1)), Min(Max(z0, z1), maxT));
    return enter <= exit ? enter : Miss;
}

// Zero components become tiny ones, so the slab products stay finite (never 0 * infinity).
float Inverse(float d) {
    constexpr float tiny = 1e-30f;
    return 1.0f / (d == 0 ? tiny : d);
}

} // namespace

void TriangleTree::Build(std::span<const Vector3> vertices, std::span<const std::uint32_t> triangles) {
    _nodes.clear();
    _order.clear();
    _corners.clear();
    // The division drops an incomplete last triangle: 7 indices give 2 triangles.
    const auto count = static_cast<std::uint32_t>(triangles.size() / 3);
    if (count == 0) {
        return;
    }
    std::vector<Vector3> centroids(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        centroids[i] = (vertices[triangles[i * 3]] + vertices[triangles[i * 3 + 1]] + vertices[triangles[i * 3 + 2]]) / 3.0f;
    }
    _order.resize(count);
    std::iota(_order.begin(), _order.end(), 0u);
    // Bounds need the corners; keep them in original order until the split has ordered _order.
    _corners.resize(std::size_t(count) * 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k) {
            _corners[i * 3 + k] = vertices[triangles[i * 3 + k]];
        }
    }
    // Only an estimate. Twenty triangles with distinct centroids reserve 12 nodes but split 10, 5,
    // then 2 and 3 into 8 leaves, 15 nodes in all, so the vector may still grow during Split.
    _nodes.reserve(std::size_t(count) * 2 / LeafSize + 2);
    _nodes.push_back({});
    Split(0, 0, count, centroids);
    // Now a leaf's First and Count address its corners directly as one run, and _order is kept to
    // lead from that place back to the original triangle.
    std::vector<Vector3> ordered(_corners.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k) {
            ordered[i * 3 + k] = _corners[_order[i] * 3 + k];
        }
    }
    _corners.swap(ordered);
}

void TriangleTree::Split(std::uint32_t node, std::uint32_t first, std::uint32_t count, std::vector<Vector3>& centroids) {
    // Taking the first triangle as the starting box needs a count of at least 1. That holds for
    // children too, because only ranges of more than four are split.
    Vector3 min = _corners[_order[first] * 3];
    Vector3 max = min;
    Vector3 centreMin = centroids[_order[first]];
    Vector3 centreMax = centreMin;
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (int k = 0; k < 3; ++k) {
            min = Vector3::Min(min, _corners[_order[i] * 3 + k]);
            max = Vector3::Max(max, _corners[_order[i] * 3 + k]);
        }
        centreMin = Vector3::Min(centreMin, centroids[_order[i]]);
        centreMax = Vector3::Max(centreMax, centroids[_order[i]]);
    }
    // Nodes are reached by index each time; a reference held across push_back could dangle when
    // the vector grows.
    _nodes[node].Min = min;
    _nodes[node].Max = max;
    const Vector3 spread = centreMax - centreMin;
    if (count <= LeafSize || spread.SqrLength() == 0) {
        _nodes[node].First = first;
        _nodes[node].Count = count;
        return;
    }
    // Splitting along the widest spread of centroids, not of corners, ensures that they differ on
    // the chosen axis.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    const auto begin = _order.begin() + first;
    // Only partitions around the median without fully sorting, which is enough here. Ten triangles
    // become 5 and 5, and each 5 becomes 2 and 3, so the depth stays logarithmic even for
    // clustered meshes.
    std::nth_element(begin, begin + half, begin + count, [&centroids, axis](std::uint32_t a, std::uint32_t b) {
        return At(centroids[a], axis) < At(centroids[b], axis);
    });
    // Both children are added together before either is split, so the right one is always at left
    // + 1 and First alone finds the pair.
    const auto left = static_cast<std::uint32_t>(_nodes.size());
    _nodes.push_back({});
    _nodes.push_back({});
    _nodes[node].First = left;
    // Zero marks an inner node, whose First is a child index; in a leaf, First is a place in
    // _order.
    _nodes[node].Count = 0;
    Split(left, first, half, centroids);
    Split(left + 1, first + half, count - half, centroids);
}

Bounds TriangleTree::LocalBounds() const {
    Bounds bounds;
    if (!_nodes.empty()) {
        // The root box covers all triangles; an empty tree returns the default bounds.
        bounds.SetMinMax(_nodes[0].Min, _nodes[0].Max);
    }
    return bounds;
}

std::optional<TriangleTree::Hit> TriangleTree::Raycast(Vector3 origin, Vector3 direction, float maxT) const {
    if (_nodes.empty()) {
        return std::nullopt;
    }
    // Worked out once per cast, so that each box test multiplies instead of dividing.
    const Vector3 inverse(Inverse(direction.x), Inverse(direction.y), Inverse(direction.z));
    float best = maxT;
    std::optional<std::uint32_t> found;
    struct Pending {
        std::uint32_t Node;
        float Enter;
    };
    // Depth stays near log2 of the triangle count; 64 covers any mesh that fits in memory.
    std::array<Pending, 64> stack;
    std::size_t depth = 0;
    const auto push = [&stack, &depth](std::uint32_t node, float enter) {
        if (depth < stack.size()) {
            stack[depth++] = {node, enter};
        }
    };
    if (const float enter = Entry(origin, inverse, _nodes[0].Min, _nodes[0].Max, best); enter != Miss) {
        push(0, enter);
    }
    while (depth > 0) {
        const Pending pending = stack[--depth];
        // A hit found since this box was queued may already be nearer than the box.
        if (pending.Enter > best) {
            continue;
        }
        const Node& node = _nodes[pending.Node];
        if (node.Count > 0) {
            for (std::uint32_t i = node.First; i < node.First + node.Count; ++i) {
                const Vector3* corner = &_corners[std::size_t(i) * 3];
                // Passing the best distance so far means that any hit returned is at least as near
                // and can replace it without another comparison. At equal distance the triangle
                // visited later wins.
                if (const auto t = RaycastTriangle(origin, direction, corner[0], corner[1], corner[2], best)) {
                    best = *t;
                    found = i;
                }
            }
            continue;
        }
        const std::uint32_t a = node.First;
        const std::uint32_t b = node.First + 1;
        // Boxes that begin beyond the best hit already come back as Miss and are not queued.
        const float enterA = Entry(origin, inverse, _nodes[a].Min, _nodes[a].Max, best);
        const float enterB = Entry(origin, inverse, _nodes[b].Min, _nodes[b].Max, best);
        // The nearer child goes on last, so it is visited first and can cut the other short.
        const bool aNearer = enterB == Miss || (enterA != Miss && enterA <= enterB);
        const std::uint32_t nearNode = aNearer ? a : b;
        const std::uint32_t farNode = aNearer ? b : a;
        const float nearEnter = aNearer ? enterA : enterB;
        const float farEnter = aNearer ? enterB : enterA;
        if (farEnter != Miss) {
            push(farNode, farEnter);
        }
        if (nearEnter != Miss) {
            push(nearNode, nearEnter);
        }
    }
    if (!found) {
        return std::nullopt;
    }
    // Turns the leaf place back into a position in the index list given to Build: place 2 holding
    // triangle 7 gives 21.
    return Hit{best, std::size_t(_order[*found]) * 3};
}

} // namespace engine
