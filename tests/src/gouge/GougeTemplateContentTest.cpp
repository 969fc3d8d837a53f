// The shipped gouge templates fit the stitching: edges that meet vertex to vertex, a whole gouge
// within the budget, and a groove that stays above the ground.
#include "src/ShippedGame.h"

#include "gouge/GougeRender.h"
#include "gouge/GougeRenderMesh.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector3;

class GougeTemplateContentTest : public ::testing::Test {
protected:
    static std::shared_ptr<engine::Mesh> MeshOf(const char* path) {
        const auto found = engine::ContentStore::Instance().Load<engine::Template>(path);
        if (!found || found->Root() == nullptr) {
            return nullptr;
        }
        const auto* filter = found->Root()->GetComponent<engine::MeshFilter>();
        return filter != nullptr ? filter->SharedMesh() : nullptr;
    }

    // The x positions of the vertices at exactly this z, ascending.
    static std::vector<float> RowAt(const engine::Mesh& mesh, float z) {
        std::vector<float> xs;
        for (const Vector3& v : mesh.Vertices()) {
            if (v.z == z) {
                xs.push_back(v.x);
            }
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    engine::test::Harness harness{ShippedGameConfig()};
};

TEST_F(GougeTemplateContentTest, TheTemplatesMeetEdgeToEdgeAndAWholeGougeFitsTheBudget) {
    const std::shared_ptr<engine::Mesh> mid = MeshOf(GougeRender::_gougeMidResourceName);
    const std::shared_ptr<engine::Mesh> end = MeshOf(GougeRender::_gougeEndResourceName);
    ASSERT_TRUE(mid && end);

    // A mid piece spans -0.5..0.5 with nothing else on its edges' z; the end's edge is its
    // greatest z, 0, and its cap lies behind.
    const std::vector<float> bottom = RowAt(*mid, -0.5f);
    const std::vector<float> top = RowAt(*mid, 0.5f);
    const std::vector<float> edge = RowAt(*end, 0);
    const int k = static_cast<int>(bottom.size());
    ASSERT_GT(k, 1);
    EXPECT_EQ(bottom, top);
    EXPECT_EQ(bottom, edge) << "the edge rows at the same x, so joining only smooths a turn";
    for (const Vector3& v : mid->Vertices()) {
        EXPECT_GE(v.z, -0.5f);
        EXPECT_LE(v.z, 0.5f);
    }
    int cap = 0;
    for (const Vector3& v : end->Vertices()) {
        EXPECT_LE(v.z, 0.0f);
        cap += v.z < 0 ? 1 : 0;
    }
    EXPECT_GT(cap, 0);

    for (const engine::Mesh* mesh : {mid.get(), end.get()}) {
        EXPECT_TRUE(GougeRenderMesh::IsComplete(*mesh)) << mesh->Path() << ": a normal and a UV per vertex";
        for (const Vector3& v : mesh->Vertices()) {
            EXPECT_GT(v.y, -0.05f) << mesh->Path() << ": the gouge sits 0.05 m up, so deeper is under the ground";
        }
    }

    const int m = mid->VertexCount();
    const int e = end->VertexCount();
    const auto tm = static_cast<int>(mid->Triangles().size());
    const auto te = static_cast<int>(end->Triangles().size());
    EXPECT_LE(e + 39 * (m - k) + (e - k), GougeRenderMesh::MaxVerts);
    EXPECT_LE(2 * te + 39 * tm, GougeRenderMesh::MaxTrinagles);
}

} // namespace
} // namespace squelbo::test
