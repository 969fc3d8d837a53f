/*
 * Compares the tree's ray queries with a plain loop over the same triangles, then covers empty
 * input and triangles that all coincide. Build must come before Raycast and takes vertices plus
 * three indices for each triangle.
 */
#include "engine/physics/TriangleTree.h"

#include "engine/physics/Shapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace engine::test {
namespace {

// The tree must find exactly what testing every triangle finds.
TEST(TriangleTreeTest, AgreesWithTestingEveryTriangle) {
    // The fixed seed repeats the same engine sequence each run, so a reported ray number can be
    // found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-5, 5);
    const auto point = [&] { return Vector3(coordinate(random), coordinate(random), coordinate(random)); };
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t i = 0; i < 300; ++i) {
        const Vector3 centre = point();
        for (int k = 0; k < 3; ++k) {
            // Corners lie within 1 of their centre on each axis, while centres spread over -5 to
            // 5, so the triangles are small against the whole mesh.
            vertices.push_back(centre + point() * 0.2f);
            triangles.push_back(i * 3 + k);
        }
    }
    TriangleTree tree;
    tree.Build(vertices, triangles);

    int hits = 0;
    for (int ray = 0; ray < 2000; ++ray) {
        const Vector3 origin = point() * 2.0f;
        // Some rays run along an axis, which gives zero direction components.
        const Vector3 direction = ray % 4 == 0 ? Vector3(0, 0, ray % 8 == 0 ? 1.0f : -1.0f) : point() - origin;
        // The direction is not normalized: for a slanted ray, distance 1 is the random target
        // point and 1.5 ends half as far again beyond it.
        const float maxT = ray % 3 == 0 ? std::numeric_limits<float>::infinity() : 1.5f;
        std::optional<float> expected;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            // Each hit becomes the limit for the triangles after it, so the loop ends with the
            // nearest one.
            const auto t = RaycastTriangle(origin, direction, vertices[triangles[i]], vertices[triangles[i + 1]],
                                           vertices[triangles[i + 2]], expected.value_or(maxT));
            if (t) {
                expected = t;
            }
        }
        const auto actual = tree.Raycast(origin, direction, maxT);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << "ray " << ray;
        if (actual) {
            ++hits;
            EXPECT_FLOAT_EQ(actual->Distance, *expected) << "ray " << ray;
            // FirstIndex is a position in the index list, not a triangle number. Testing that
            // triangle again proves that index and distance belong together. The index itself is
            // not compared with the loop's, as two triangles may be equally near.
            const std::size_t first = actual->FirstIndex;
            const auto again = RaycastTriangle(origin, direction, vertices[triangles[first]],
                                               vertices[triangles[first + 1]], vertices[triangles[first + 2]], maxT);
            ASSERT_TRUE(again);
            EXPECT_FLOAT_EQ(*again, actual->Distance);
        }
    }
    EXPECT_GT(hits, 100); // the sample must exercise hits, not only misses
}

TEST(TriangleTreeTest, EmptyAndFlatMeshes) {
    TriangleTree tree;
    tree.Build({}, {});
    EXPECT_TRUE(tree.Empty());
    EXPECT_FALSE(tree.Raycast({0, 0, -1}, Vector3::Forward, 10));
    EXPECT_EQ(tree.LocalBounds().Size(), Vector3::Zero);

    // Many triangles on one spot cannot be split, and must still all be tested.
    std::vector<Vector3> vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i < 20; ++i) {
        triangles.insert(triangles.end(), {0, 1, 2});
    }
    triangles.insert(triangles.end(), {0, 2, 1}); // one facing the other way
    tree.Build(vertices, triangles);
    EXPECT_TRUE(tree.Raycast({-0.5f, 0.5f, -1}, Vector3::Forward, 10));
    // Only the last of the 21 triangles faces this ray, so the hit is lost if the tree drops any
    // that it cannot split.
    EXPECT_TRUE(tree.Raycast({-0.5f, 0.5f, 1}, Vector3::Back, 10));
    EXPECT_EQ(tree.LocalBounds().Size(), Vector3(2, 2, 0));
}

} // namespace
} // namespace engine::test
