/*
 * Places cameras and renderers through the test harness, runs frames so that culling passes
 * happen, and checks what was found visible. IsVisible reports the last pass, so a moved object
 * needs another frame before its new state can be read. A second fixture makes random changes to a
 * small world and compares each camera's visible list, and IsVisible itself, with an answer worked
 * out directly from bounds and frustums.
 */
#include "engine/render/CullingSystem.h"

#include "RenderFixture.h"

#include "engine/math/Random.h"
#include "engine/render/TextMesh.h"

#include <gmock/gmock.h>

#include <array>

namespace engine::test {
namespace {

class CullingSystemTest : public RenderFixture {};

// IsVisible does not test the box when asked: at z = -20 it is behind the camera at z = -10, yet
// it reads visible until the next frame.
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

// A box reaches 0.5 from its position, and partial overlap is enough to be seen. The far plane
// lies at z = -10 + 100 = 90, so a box at 90.2 starts at 89.7 and is visible, while one at 95
// starts at 94.5 and is not.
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
    // The component is on again before its object goes off, so the next false result is due to the
    // inactive object alone.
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

// The forced value wins over a pass that found nothing. Clearing it with nullopt brings the pass
// result back at once, without another frame.
TEST_F(CullingSystemTest, ForcedVisibilityOverridesThePass) {
    MeshRenderer& box = MakeBox("Box", Vector3::Zero); // no camera at all
    box.ForceVisible(true);
    _harness.RunFrames(1);
    EXPECT_TRUE(box.IsVisible());
    box.ForceVisible(std::nullopt);
    EXPECT_FALSE(box.IsVisible());
}

// Bounds is read without running a frame, so it has to follow the transform by itself. The unit
// cube becomes 2 by 4 by 1, then a quarter turn about the up axis swaps x and z, giving 1 by 4 by
// 2.
TEST_F(CullingSystemTest, WorldBoundsFollowTheTransform) {
    MeshRenderer& box = MakeBox("Box", {1, 2, 3});
    box.GetTransform().SetLocalScale({2, 4, 1});
    box.GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up));
    const Bounds bounds = box.Bounds();
    EXPECT_EQ(bounds.Center, Vector3(1, 2, 3));
    EXPECT_EQ(bounds.Size(), Vector3(1, 4, 2));
}

// A hidden part of a moving rig is marked moved only when it comes on, and its box must then be
// worked out where the rig has gone meanwhile.
TEST_F(CullingSystemTest, ABoxUnderAHiddenPartOfAMovingRigIsCulledWhereTheRigIsWhenItComesOn) {
    MakeCamera("Eye", {0, 0, -10});
    World& world = _harness.GetWorld();
    Ref<Object> rig = world.Create("Rig");
    Ref<Object> part = world.Create("Part", rig.Get());
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    box.GetObject().SetParent(part.Get(), false);
    _harness.RunFrames(1);
    EXPECT_TRUE(box.IsVisible());
    struct Step {
        Vector3 RigAt;
        bool Visible;
    };
    // The two steps catch a stale box in both directions: one kept from z = 0 would still be seen
    // with the rig at -30, and one kept from -30 would stay hidden after the rig returns to 0.
    for (const Step step : {Step{{0, 0, -30}, false}, Step{{0, 0, 0}, true}}) {
        part->SetActive(false);
        _harness.RunFrames(1);
        rig->GetTransform().SetLocalPosition(step.RigAt);
        _harness.RunFrames(1);
        part->SetActive(true);
        _harness.RunFrames(2);
        EXPECT_EQ(box.IsVisible(), step.Visible) << "the rig at z " << step.RigAt.z;
    }
}

// The expected order is early (depth 0), its overlay hud, then late (depth 2). Sorting hud by its
// own -5 would put it first, and the disabled overlay gets no pass, which leaves three.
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
    // Both boxes stand at the origin in view of the cameras, so the masks alone decide which list
    // each one enters.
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
    // Only the overlay's pass lists the widget, so being seen by an overlay is enough for
    // IsVisible.
    EXPECT_TRUE(widget.IsVisible());
}

// The rig has no renderer of its own, so the answer comes from the limb parented to it.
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

// Culling keeps boxes and visible lists from pass to pass; after random changes of every kind
// that can make them stale, each pass must still match one worked out from scratch here.
class CullingCacheTest : public RenderFixture {
protected:
    // The order matters because results of several cameras are merged with std::max: Yes must beat
    // No, and TooCloseToTell must beat both. A renderer clearly seen by one camera but at the
    // margin of another is thus left out of the IsVisible check.
    enum class Seen { No, Yes, TooCloseToTell };

    // From the renderer's own world box, grown and shrunk a little: a box that touches a
    // plane within that margin may round either way and is left out of the comparison.
    static Seen FromScratch(const Renderer& renderer, const Camera& camera) {
        // Enabled and active states are not looked at here, so the renderer must come from
        // Renderer::All, which is expected to list just the live ones.
        const std::optional<Bounds> local = renderer.LocalBounds();
        if (!local || !camera.SeesLayer(renderer.Layer())) {
            return Seen::No;
        }
        const Frustum volume = camera.GetFrustum();
        Bounds box = Bounds::Transformed(*local, renderer.GetTransform().LocalToWorld());
        const Vector3 margin(1e-3f, 1e-3f, 1e-3f);
        const bool grown = volume.Intersects(Bounds(box.Center, box.Extents + margin));
        // The clamp keeps the extent of a flat box at 0 instead of -0.001, which would turn the
        // box inside out.
        box.Extents = Vector3::Max(box.Extents - margin, Vector3::Zero);
        const bool shrunk = volume.Intersects(box);
        // A face 0.0005 outside a plane crosses it when grown but not when shrunk, so the answers
        // differ and nothing is claimed. When they agree, either one is the result.
        return grown != shrunk ? Seen::TooCloseToTell : (grown ? Seen::Yes : Seen::No);
    }

    // Compares whole vectors, so order counts too: each pass must list its renderers in the order
    // of Renderer::All. Call it after RunFrames and before any further change, or the passes and
    // the scene no longer describe the same moment.
    void ExpectPassesMatchFromScratch(int round) {
        std::vector<Seen> any(Renderer::All().size(), Seen::No);
        for (const CameraPass& pass : _culling->Passes()) {
            std::vector<const Renderer*> expected;
            std::vector<const Renderer*> culled;
            std::vector<const Renderer*> unclear;
            for (std::size_t i = 0; i < Renderer::All().size(); ++i) {
                const Renderer* renderer = Renderer::All()[i];
                const Seen seen = FromScratch(*renderer, *pass.View);
                if (seen == Seen::Yes) {
                    expected.push_back(renderer);
                } else if (seen == Seen::TooCloseToTell) {
                    unclear.push_back(renderer);
                }
                any[i] = std::max(any[i], seen);
            }
            for (const Ref<Renderer>& ref : pass.Visible) {
                // Unclear renderers never enter expected, so they are dropped here as well; the
                // lists then agree whether or not the pass included them.
                if (std::find(unclear.begin(), unclear.end(), ref.Get()) == unclear.end()) {
                    culled.push_back(ref.Get());
                }
            }
            EXPECT_EQ(culled, expected) << "round " << round << ", camera " << pass.View->GetObject().Name();
        }
        for (std::size_t i = 0; i < any.size(); ++i) {
            if (any[i] != Seen::TooCloseToTell) {
                EXPECT_EQ(Renderer::All()[i]->IsVisible(), any[i] == Seen::Yes)
                    << "round " << round << ", " << Renderer::All()[i]->GetObject().Name();
            }
        }
    }

    RandomGenerator _random{14};
};

TEST_F(CullingCacheTest, CachedPassesEqualPassesFromScratchAfterRandomChanges) {
    constexpr int hidden = 3;
    // The cameras differ in direction, projection and mask: Behind looks back from z = 30 and
    // skips layer 3, and Flat is orthographic and sees layer 0 alone. One change can therefore
    // alter one list and leave another as it was.
    std::array<Camera*, 3> cameras{
        &MakeCamera("Ahead", {0, 2, -12}),
        &MakeCamera("Behind", {0, 2, 30}, [](Camera& c) {
            c.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
            c.CullingMask = ~(1u << hidden);
        }),
        &MakeCamera("Flat", {0, 0, -5}, [](Camera& c) {
            c.Orthographic = true;
            c.CullingMask = 1u << 0;
        }),
    };
    const std::array<std::shared_ptr<Mesh>, 3> meshes{MeshPrimitives::Get("box"), MeshPrimitives::Get("sphere"),
                                                      nullptr};
    const auto anywhere = [this] {
        return Vector3(_random.FloatRange(-15, 15), _random.FloatRange(-6, 6), _random.FloatRange(-15, 35));
    };
    std::vector<Object*> objects;
    std::vector<Renderer*> renderers;
    for (int i = 0; i < 48; ++i) {
        MeshRenderer& box = MakeBox("Box" + std::to_string(i), anywhere());
        // IntRange leaves out its upper bound, so box 5 picks a parent among boxes 0 to 4 and box
        // 0 has none to pick. Parents come earlier, so the hierarchy starts without loops.
        if (i > 0 && _random.Value01() < 0.6f) {
            box.GetObject().SetParent(objects[_random.IntRange(0, i)], false);
        }
        objects.push_back(&box.GetObject());
        renderers.push_back(&box);
    }
    std::vector<TextMesh*> texts; // whose bounds have no stamp
    for (int i = 0; i < 4; ++i) {
        _harness.Build("Text" + std::to_string(i), [&](Object& root) {
            root.GetTransform().SetLocalPosition(anywhere());
            texts.push_back(root.AddComponent<TextMesh>().Get());
            renderers.push_back(texts.back());
            objects.push_back(&root);
        });
    }
    const auto anyObject = [&] { return objects[_random.IntRange(0, static_cast<int>(objects.size()))]; };
    const auto anyRenderer = [&] { return renderers[_random.IntRange(0, static_cast<int>(renderers.size()))]; };
    // Some draws change nothing, for example a mesh change that picks a text without a MeshFilter;
    // the round is checked all the same.
    const std::array<std::function<void()>, 15> changes{
        [&] { anyObject()->GetTransform().SetLocalPosition(anywhere()); },
        [&] { anyObject()->GetTransform().SetPosition(anywhere()); },
        [&] { anyObject()->GetTransform().Rotate(Vector3::Up, _random.FloatRange(-90, 90)); },
        [&] { anyObject()->GetTransform().SetLocalScale(Vector3::One * _random.FloatRange(0.2f, 3)); },
        [&] { // re-parenting, moving in the world or not
            Object* child = anyObject();
            Object* parent = _random.Value01() < 0.3f ? nullptr : anyObject();
            // A parent that is the child itself or lies below it would close a loop, so such picks
            // are skipped. Null makes the child a root.
            if (parent == nullptr || (parent != child && !parent->IsDescendantOf(*child))) {
                child->SetParent(parent, _random.Value01() < 0.5f);
            }
        },
        [&] {
            Renderer* renderer = anyRenderer();
            renderer->SetEnabled(!renderer->Enabled());
        },
        [&] {
            Object* object = anyObject();
            object->SetActive(!object->ActiveSelf());
        },
        [&] { anyObject()->SetLayer(_random.Value01() < 0.5f ? 0 : hidden); },
        [&] { // another mesh, or none
            if (auto* filter = anyRenderer()->GetComponent<MeshFilter>()) {
                filter->SetSharedMesh(meshes[_random.IntRange(0, 3)]);
            }
        },
        [&] { // the drawn mesh's bounds changed in place
            // An earlier change may have taken the mesh away, so it is checked before its bounds
            // are set.
            if (auto* filter = anyRenderer()->GetComponent<MeshFilter>(); filter != nullptr && filter->SharedMesh()) {
                filter->Mesh()->SetBounds(Bounds(Vector3::Zero, Vector3::One * _random.FloatRange(0.5f, 8)));
            }
        },
        [&] {
            texts[_random.IntRange(0, 4)]->Text = std::string(static_cast<std::size_t>(_random.IntRange(0, 12)), 'W');
        },
        [&] { cameras[_random.IntRange(0, 3)]->GetTransform().Rotate(Vector3::Up, _random.FloatRange(-20, 20)); },
        [&] { // following something along the field, so that boxes cross its edges with nothing else changed
            cameras[_random.IntRange(0, 3)]->GetTransform().Translate(Vector3(0, 0, _random.FloatRange(-4, 4)));
        },
        [&] { // the lens, with the camera standing still
            Camera* camera = cameras[_random.IntRange(0, 3)];
            camera->FieldOfView = _random.FloatRange(30, 90);
            camera->OrthographicSize = _random.FloatRange(2, 8);
            camera->Viewport.width = _random.FloatRange(0.5f, 1);
        },
        [&] { // the passes move up or down
            Camera* camera = cameras[_random.IntRange(0, 3)];
            camera->SetEnabled(!camera->Enabled());
        },
    };
    _harness.RunFrames(1);
    ExpectPassesMatchFromScratch(0);
    // Stops at the first failed round, since later ones would build on the same wrong state and
    // bury the first report.
    for (int round = 1; round <= 60 && !HasFailure(); ++round) {
        // One to seven changes share a frame, so a pass also meets combinations of them.
        for (int i = _random.IntRange(1, 8); i > 0; --i) {
            changes[_random.IntRange(0, static_cast<int>(changes.size()))]();
        }
        _harness.RunFrames(1);
        ExpectPassesMatchFromScratch(round);
    }
}

} // namespace
} // namespace engine::test
