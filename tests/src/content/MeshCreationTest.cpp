/*
 * Tests the single quad that MeshCreation writes into a mesh the caller supplies. The first test
 * fixes the exact vertex, UV, index and normal layout, the second reuses a mesh that already holds
 * data, and the third projects the triangles through a camera to see which side faces the viewer.
 */
#include "content/MeshCreation.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/test/Harness.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <vector>

namespace squelbo {
namespace {

using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;

// The quad is centred on the origin: width 2 gives x from 1 to -1 and length 4 gives y from -2 to
// 2. Vertices start at positive x, so u grows towards negative x. Both triangles share the edge
// 1-2 and wind the same way.
TEST(MeshCreationTest, QuadVerticesUvsAndTrianglesFollowTheGrid) {
    struct Case {
        float Width;
        float Length;
        std::vector<Vector3> Vertices;
    };
    const Case cases[] = {
        {2, 4, {{1, -2, 0}, {1, 2, 0}, {-1, -2, 0}, {-1, 2, 0}}},
        {1, 0.5f, {{0.5f, -0.25f, 0}, {0.5f, 0.25f, 0}, {-0.5f, -0.25f, 0}, {-0.5f, 0.25f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        engine::Mesh mesh;
        MeshCreation::CreateSingleQuad(mesh, c.Width, c.Length);
        EXPECT_EQ(mesh.Vertices(), c.Vertices);
        EXPECT_THAT(mesh.Uvs(), ElementsAre(Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)));
        EXPECT_THAT(mesh.Triangles(), ElementsAre(0u, 1u, 2u, 2u, 1u, 3u));
        EXPECT_THAT(mesh.Normals(), ElementsAre(Vector3::Forward, Vector3::Forward, Vector3::Forward, Vector3::Forward));
        EXPECT_EQ(mesh.GetBounds().Center, Vector3::Zero);
        EXPECT_EQ(mesh.GetBounds().Size(), Vector3(c.Width, c.Length, 0));
    }
}

TEST(MeshCreationTest, RefillingAMeshLeavesOnlyTheQuad) {
    engine::Mesh mesh;
    const std::vector<Vector3> many(6, Vector3::One);
    // Six vertices, colours and indices are more than a quad needs, so leftovers would show. Old
    // colours in particular would no longer match the four vertices.
    mesh.SetVertices(many);
    mesh.SetColours(std::vector<engine::Colour>(6));
    mesh.SetTriangles(std::array<std::uint32_t, 6>{5, 4, 3, 2, 1, 0});
    MeshCreation::CreateSingleQuad(mesh, 2, 4);
    EXPECT_EQ(mesh.VertexCount(), 4);
    EXPECT_TRUE(mesh.Colours().empty());
    EXPECT_THAT(mesh.Triangles(), ElementsAre(0u, 1u, 2u, 2u, 1u, 3u));
}

// Twice the signed area on screen (y up): negative when the corners run clockwise.
float ScreenWinding(const engine::Camera& camera, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 sa = camera.WorldToScreenPoint(a);
    const Vector3 sb = camera.WorldToScreenPoint(b);
    const Vector3 sc = camera.WorldToScreenPoint(c);
    // For corners at (0,0), (0,1) and (1,0) this gives 0 * 0 - 1 * 1 = -1, a clockwise turn.
    return (sb.x - sa.x) * (sc.y - sa.y) - (sb.y - sa.y) * (sc.x - sa.x);
}

TEST(MeshCreationTest, QuadTurnedToTheCameraShowsItsFrontFaces) {
    engine::test::Harness harness;
    const Vector3 eye{4, 1, -6};
    engine::Camera* camera = nullptr;
    harness.Build("Eye", [&](engine::Object& root) {
        root.GetTransform().SetLocalPosition(eye);
        camera = root.AddComponent<engine::Camera>().Get();
    });
    camera->GetTransform().LookAt({1, 2, 3});

    engine::Mesh mesh;
    MeshCreation::CreateSingleQuad(mesh, 2, 4);
    engine::Object& sprite = *harness.Build("Sprite", [](engine::Object& root) {
        root.GetTransform().SetLocalPosition({1, 2, 3});
    });
    engine::Transform& transform = sprite.GetTransform();

    struct Case {
        const char* Name;
        Vector3 Target;
        bool Front;
    };
    // The second target is the eye mirrored through the sprite's position, (-2, 3, 12), so the
    // quad turns exactly the other way.
    const Case cases[] = {{"towards the camera", eye, true}, {"away from the camera", 2 * Vector3(1, 2, 3) - eye, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        transform.LookAt(c.Target);
        const auto& v = mesh.Vertices();
        const auto& t = mesh.Triangles();
        // Triangles are tested one at a time, because a single reversed one would leave a hole in
        // the quad.
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const float winding = ScreenWinding(*camera, transform.TransformPoint(v[t[i]]),
                                                transform.TransformPoint(v[t[i + 1]]),
                                                transform.TransformPoint(v[t[i + 2]]));
            EXPECT_EQ(winding < 0, c.Front) << winding;
        }
    }
}

} // namespace
} // namespace squelbo
