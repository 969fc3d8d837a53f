#include "engine/render/CullingSystem.h"

#include "RenderFixture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

class CullingSystemTest : public RenderFixture {};

TEST_F(CullingSystemTest, VisibilityIsThePreviousPassResult) {
    MakeCamera("Eye", {0, 0, -10});
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    EXPECT_FALSE(box.IsVisible()); // no pass yet
    _harness.RunFrames(1);
    EXPECT_TRUE(box.IsVisible());
    box.GetTransform().SetPosition({0, 0, -20}); // behind the camera
    EXPECT_TRUE(box.IsVisible());
    _harness.RunFrames(1);
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(CullingSystemTest, FrustumAndLayerRules) {
    constexpr int hidden = 7;
    MakeCamera("Eye", {0, 0, -10}, [](Camera& c) {
        c.Far = 100;
        c.CullingMask = ~(1u << hidden);
    });
    struct Case {
        const char* Name;
        Vector3 Position;
        int Layer;
        bool Visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 0}, 0, true},
        {"behind", {0, 0, -12}, 0, false},
        {"straddling the near plane", {0, 0, -9.5f}, 0, true},
        {"beyond far", {0, 0, 95}, 0, false},
        {"straddling far", {0, 0, 90.2f}, 0, true},
        {"off to the left", {-30, 0, 0}, 0, false},
        {"poking in at the left edge", {-10.6f, 0, 0}, 0, true},
        {"masked layer", {0, 0, 0}, hidden, false},
        {"other layer", {0, 0, 0}, 3, true},
    };
    std::vector<MeshRenderer*> boxes;
    for (const Case& c : cases) {
        boxes.push_back(&MakeBox(c.Name, c.Position, c.Layer));
    }
    _harness.RunFrames(1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->IsVisible(), cases[i].Visible) << cases[i].Name;
    }
}

TEST_F(CullingSystemTest, OnlyEnabledCamerasAndRenderersOnActiveObjectsCount) {
    Camera& eye = MakeCamera("Eye", {0, 0, -10});
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    _harness.RunFrames(1);
    ASSERT_TRUE(box.IsVisible());

    eye.SetEnabled(false);
    _harness.RunFrames(1);
    EXPECT_FALSE(box.IsVisible());
    eye.SetEnabled(true);
    eye.GetObject().SetActive(false);
    _harness.RunFrames(1);
    EXPECT_FALSE(box.IsVisible());
    eye.GetObject().SetActive(true);
    _harness.RunFrames(1);
    ASSERT_TRUE(box.IsVisible());

    box.SetEnabled(false); // a disabled renderer is not drawn from now on
    EXPECT_FALSE(box.IsVisible());
    box.SetEnabled(true);
    box.GetObject().SetActive(false);
    _harness.RunFrames(1);
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(CullingSystemTest, RendererWithoutMeshIsNeverVisible) {
    MakeCamera("Eye", {0, 0, -10});
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    box.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    _harness.RunFrames(1);
    EXPECT_FALSE(box.IsVisible());
    EXPECT_EQ(box.Bounds().Center, Vector3::Zero);
    EXPECT_EQ(box.Bounds().Extents, Vector3::Zero);
}

TEST_F(CullingSystemTest, ForcedVisibilityOverridesThePass) {
    MeshRenderer& box = MakeBox("Box", Vector3::Zero); // no camera at all
    box.ForceVisible(true);
    _harness.RunFrames(1);
    EXPECT_TRUE(box.IsVisible());
    box.ForceVisible(std::nullopt);
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(CullingSystemTest, WorldBoundsFollowTheTransform) {
    MeshRenderer& box = MakeBox("Box", {1, 2, 3});
    box.GetTransform().SetLocalScale({2, 4, 1});
    box.GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up));
    const Bounds bounds = box.Bounds();
    EXPECT_EQ(bounds.Center, Vector3(1, 2, 3));
    EXPECT_EQ(bounds.Size(), Vector3(1, 4, 2));
}

TEST_F(CullingSystemTest, PassesListBaseCamerasByDepthEachFollowedByItsOverlays) {
    Camera& late = MakeCamera("Late", {0, 0, -10}, [](Camera& c) { c.Depth = 2; });
    Camera& early = MakeCamera("Early", {0, 0, -10}, [](Camera& c) { c.Depth = 0; });
    Camera& hud = MakeCamera("Hud", {0, 0, -10}, [](Camera& c) {
        c.Depth = -5; // an overlay draws with its base, whatever its own depth
        c.CullingMask = 1u << 5;
    });
    Camera& off = MakeCamera("Off", {0, 0, -10});
    early.InsertOverlayFront(hud);
    early.InsertOverlayFront(off);
    off.SetEnabled(false);
    MeshRenderer& world = MakeBox("World", Vector3::Zero);
    MeshRenderer& widget = MakeBox("Widget", Vector3::Zero, 5);
    late.CullingMask = 1u << 0;
    early.CullingMask = 1u << 0;
    _harness.RunFrames(1);

    const std::vector<CameraPass>& passes = _culling->Passes();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].View.Get(), &early);
    EXPECT_EQ(passes[1].View.Get(), &hud);
    EXPECT_EQ(passes[1].OverlayOf.Get(), &early);
    EXPECT_EQ(passes[2].View.Get(), &late);
    ASSERT_EQ(passes[0].Visible.size(), 1u);
    EXPECT_EQ(passes[0].Visible[0].Get(), &world);
    ASSERT_EQ(passes[1].Visible.size(), 1u);
    EXPECT_EQ(passes[1].Visible[0].Get(), &widget);
    EXPECT_TRUE(widget.IsVisible());
}

TEST_F(CullingSystemTest, AnyVisibleInLooksThroughActiveChildren) {
    MakeCamera("Eye", {0, 0, -10});
    Ref<Object> rig = _harness.Build("Rig", [](Object&) {});
    MeshRenderer& limb = MakeBox("Limb", Vector3::Zero);
    limb.GetObject().SetParent(rig.Get());
    _harness.RunFrames(1);
    EXPECT_TRUE(Renderer::AnyVisibleIn(*rig));
    limb.GetTransform().SetPosition({0, 0, -50});
    _harness.RunFrames(1);
    EXPECT_FALSE(Renderer::AnyVisibleIn(*rig));
}

TEST_F(CullingSystemTest, DestroyedRenderersLeaveTheLiveList) {
    MakeCamera("Eye", {0, 0, -10});
    MeshRenderer& a = MakeBox("A", Vector3::Zero);
    MeshRenderer& b = MakeBox("B", Vector3::Zero);
    _harness.GetWorld().Destroy(&a.GetObject());
    _harness.RunFrames(2);
    ASSERT_EQ(Renderer::All().size(), 1u);
    EXPECT_EQ(Renderer::All()[0], &b);
    EXPECT_TRUE(b.IsVisible());
}

} // namespace
} // namespace engine::test
