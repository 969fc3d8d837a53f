/*
 * Checks how cameras turn world points into pixels and back, which rays they cast, and how the
 * static lookups choose and order them. Expected positions come from plain geometry on a 1280 by
 * 720 screen unless a test sets another size: pixel (0, 0) is the lower left corner and z is the
 * depth along the camera's forward axis. MakeCamera takes a callback that sets up the camera. The
 * order in which cameras are made matters to the lookups, because it settles which one comes
 * first.
 */
#include "engine/render/Camera.h"

#include "RenderFixture.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class CameraTest : public RenderFixture {};

// Streams the whole vector on failure, so that one wrong component is seen with the other two.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

TEST_F(CameraTest, ScreenSizeComesFromTheConfig) {
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    Application::SetScreen(800, 600, 0);
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
}

TEST_F(CameraTest, PerspectiveProjectsToPixelsWithDepthAlongForward) {
    Camera& camera = MakeCamera("Eye", {0, 1, -10});
    // The expected half angle is 30 degrees, so at depth 10 the view reaches tan(30) * 10 = 5.77
    // up and, times 16 / 9, 10.26 to the right.
    const float top = std::tan(30 * DEG2RAD) * 10;
    const float right = top * 1280.0f / 720.0f;
    ExpectNear(camera.WorldToScreenPoint({0, 1, 0}), {640, 360, 10});
    // The upper edge of the view lands on y = 720, so pixel rows count upwards.
    ExpectNear(camera.WorldToScreenPoint({0, 1 + top, 0}), {640, 720, 10});
    ExpectNear(camera.WorldToScreenPoint({-right, 1 - top, 0}), {0, 0, 10});
    // Halfway to the right edge is 640 + 320 = 960.
    ExpectNear(camera.WorldToScreenPoint({right / 2, 1, 0}), {960, 360, 10});
}

TEST_F(CameraTest, TurnedCameraKeepsTheLeftHandedFrame) {
    // Turned to look along +x, the camera's right is -z.
    Camera& camera = MakeCamera("Eye", Vector3::Zero, [](Camera& c) {
        c.GetTransform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up));
    });
    const Vector3 ahead = camera.WorldToScreenPoint({10, 0, 0});
    ExpectNear(ahead, {640, 360, 10});
    EXPECT_GT(camera.WorldToScreenPoint({10, 0, -1}).x, 640);
    EXPECT_GT(camera.WorldToScreenPoint({10, 1, 0}).y, 360);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    struct Case {
        const char* Name;
        bool Orthographic;
        Quaternion Turn;
        Rect Viewport;
    };
    const Case cases[] = {
        {"perspective", false, Quaternion::Identity, {0, 0, 1, 1}},
        {"turned", false, Quaternion::Euler(20, 135, 10), {0, 0, 1, 1}},
        {"right half", false, Quaternion::Euler(0, -30, 0), {0.5f, 0, 0.5f, 1}},
        {"orthographic", true, Quaternion::Euler(90, 0, 0), {0, 0.25f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Camera& camera = MakeCamera(c.Name, {3, 4, 5}, [&c](Camera& made) {
            made.Orthographic = c.Orthographic;
            made.Viewport = c.Viewport;
            made.GetTransform().SetLocalRotation(c.Turn);
        });
        // The second and third points lie off the screen, to the left and beyond the upper right
        // corner; the mapping must not clamp them.
        for (const Vector3 screen : {Vector3(100, 200, 7), Vector3(-640, 360, 2), Vector3(1500, 900, 30)}) {
            const Vector3 world = camera.ScreenToWorldPoint(screen);
            ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-2f);
            // The ray through the pixel passes through every depth of it.
            const Ray ray = camera.ScreenPointToRay(screen.x, screen.y);
            const Vector3 toWorld = world - ray.Origin;
            // A zero cross product shows that the point lies on the ray's line, but it would also
            // hold behind the origin, which the dot product rules out. The depths used are all
            // beyond the near plane, so the point must be ahead.
            ExpectNear(Vector3::Cross(ray.Direction, toWorld), Vector3::Zero, 1e-2f);
            EXPECT_GT(Vector3::Dot(ray.Direction, toWorld), 0);
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAlsoOffTheScreen) {
    Camera& camera = MakeCamera("Eye", Vector3::Zero);
    const Ray centre = camera.ScreenPointToRay(640, 360);
    ExpectNear(centre.Origin, {0, 0, 0.3f});
    ExpectNear(centre.Direction, Vector3::Forward);

    // Half a screen width left of the screen: two half-widths left of the centre.
    const Ray off = camera.ScreenPointToRay(-640, 360);
    // Pixel -640 is 1280 left of the centre, which is two half-widths, so the sideways slope is -2
    // * 0.577 * 1.778, about -2.05 for each unit of depth.
    const float slope = -2 * std::tan(30 * DEG2RAD) * 1280.0f / 720.0f;
    ExpectNear(off.Direction, Vector3(slope, 0, 1).Normalized());
    // The origin has depth 0.3, not distance 0.3 from the camera: it slides sideways along the
    // near plane by slope * 0.3.
    ExpectNear(off.Origin, Vector3(slope * 0.3f, 0, 0.3f));
}

TEST_F(CameraTest, OrthographicZeroDepthIsTheCameraPlane) {
    Camera& camera = MakeCamera("Top", {2, 10, 0}, [](Camera& c) {
        c.Orthographic = true;
        // This is half the height of the view, so the screen spans 10 units from bottom to top and
        // 5 * 16 / 9 = 8.89 to each side.
        c.OrthographicSize = 5;
        c.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0)); // looking down
    });
    // Looking down, the camera's up is +z and its right +x.
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 0}), {2 - 5 * 1280.0f / 720.0f, 10, -5});
    ExpectNear(camera.ScreenToWorldPoint({640, 720, 0}), {2, 10, 5});
    const Ray ray = camera.ScreenPointToRay(1280, 360);
    ExpectNear(ray.Direction, Vector3::Down);
    // The ray starts at the right edge, x = 2 + 8.89, and 0.3 below the camera because the near
    // plane lies along its downward view.
    ExpectNear(ray.Origin, {2 + 5 * 1280.0f / 720.0f, 10 - 0.3f, 0});
}

// A camera fitted to 16:9 shows the same width on a narrower screen and more height above and
// below; on 16:9 and wider it is the plain lens. Also the rays go through what is drawn.
TEST_F(CameraTest, FitAspectKeepsItsWidthOnNarrowerScreens) {
    struct Case {
        const char* Name;
        int Width;
        int Height;
        float HalfWidthSeen; // at depth 10 (or on the orthographic camera)
        float HalfHeightSeen;
    };
    const float tanHalf = std::tan(30 * DEG2RAD) * 10;
    const float wide = 16.0f / 9.0f;
    for (const bool orthographic : {false, true}) {
        const float top = orthographic ? 5 : tanHalf;
        // With the orthographic half height of 5, 16:9 shows 8.89 to each side. At 4:3 that width
        // stays and the half height grows to 8.89 * 0.75 = 6.67; in portrait, twice as tall as
        // wide, it is 17.78. At 21:9 the height stays at 5 and the width grows to 5 * 840 / 360 =
        // 11.67.
        const Case cases[] = {
            {"16:9", 960, 540, top * wide, top},
            {"21:9", 840, 360, top * 840 / 360, top},
            {"4:3", 640, 480, top * wide, top * wide * 0.75f},
            {"portrait", 300, 600, top * wide, top * wide * 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (orthographic ? " orthographic" : " perspective"));
            Application::SetScreen(c.Width, c.Height, 0);
            Camera& camera = MakeCamera(c.Name, Vector3::Zero, [orthographic](Camera& made) {
                made.Orthographic = orthographic;
                made.OrthographicSize = 5;
                made.FitAspect = 16.0f / 9.0f;
            });
            // At depth 0 a perspective view shrinks to a single point, so corners can only be told
            // apart further out. An orthographic view is the same size at every depth, and 0 also
            // covers the camera plane.
            const float z = orthographic ? 0 : 10;
            const float w = static_cast<float>(c.Width);
            const float h = static_cast<float>(c.Height);
            ExpectNear(camera.WorldToScreenPoint({c.HalfWidthSeen, c.HalfHeightSeen, 10}), {w, h, 10});
            ExpectNear(camera.ScreenToWorldPoint({0, 0, z}), {-c.HalfWidthSeen, -c.HalfHeightSeen, z});
            const Ray ray = camera.ScreenPointToRay(w, h);
            // Follows the ray to the plane z = 10. Dividing by the z part of the direction is
            // needed because a slanted unit direction advances less than 1 in z for each unit
            // travelled.
            ExpectNear(ray.Point((10 - ray.Origin.z) / ray.Direction.z), {c.HalfWidthSeen, c.HalfHeightSeen, 10});
        }
    }
}

// A camera set up with no depth or no width projects nothing rather than something wild.
TEST_F(CameraTest, DegenerateProjectionIsLoggedAndIsIdentity) {
    // Far equal to Near leaves a depth range of zero, and a size of 0 leaves no width or height; a
    // projection would divide by either.
    Camera& flat = MakeCamera("Flat", Vector3::Zero, [](Camera& c) { c.Far = c.Near; });
    Camera& thin = MakeCamera("Thin", Vector3::Zero, [](Camera& c) {
        c.Orthographic = true;
        c.OrthographicSize = 0;
    });
    // Drops whatever was logged while the cameras were made, so the count of 2 below is one error
    // for each matrix asked for.
    _log.Clear();
    EXPECT_EQ(flat.ProjectionMatrix(), Matrix4x4::Identity());
    EXPECT_EQ(thin.ProjectionMatrix(), Matrix4x4::Identity());
    EXPECT_EQ(_log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "degenerate projection"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledFlaggedCameraInCreationOrder) {
    // Created first but not flagged, so it must be passed over even when no other camera is left.
    Camera& plain = MakeCamera("Plain", Vector3::Zero);
    Camera& first = MakeCamera("First", Vector3::Zero, [](Camera& c) {
        c.SetMain(true);
        // The depths run against the creation order: a choice by lowest depth would give the
        // second camera and fail below.
        c.Depth = 5;
    });
    Camera& second = MakeCamera("Second", Vector3::Zero, [](Camera& c) {
        c.SetMain(true);
        c.Depth = -5;
    });
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true); // back, and still created first
    EXPECT_EQ(Camera::Main(), &first);
    // An inactive object takes its camera out just as disabling the camera does.
    first.GetObject().SetActive(false);
    second.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_THAT(Camera::AllCameras(), ElementsAre(&plain));
}

TEST_F(CameraTest, ForLayerFindsTheFirstEnabledCameraWhoseMaskHoldsIt) {
    const int widget = 5;
    Camera& world = MakeCamera("World", Vector3::Zero, [](Camera& c) { c.CullingMask = 1u << 0; });
    Camera& ui = MakeCamera("Ui", Vector3::Zero, [](Camera& c) { c.CullingMask = 1u << widget; });
    // Its mask is left at the default, which holds all three layers asked for below. Being made
    // last, it is found only where neither earlier camera has the layer.
    Camera& everything = MakeCamera("Everything", Vector3::Zero);
    EXPECT_EQ(Camera::ForLayer(widget), &ui);
    EXPECT_EQ(Camera::ForLayer(0), &world);
    EXPECT_EQ(Camera::ForLayer(9), &everything);
    ui.SetEnabled(false);
    EXPECT_EQ(Camera::ForLayer(widget), &everything);
    everything.GetObject().SetActive(false);
    EXPECT_EQ(Camera::ForLayer(widget), nullptr);
    // A negative layer must be turned away before any mask test, since shifting by a negative
    // count is undefined.
    EXPECT_EQ(Camera::ForLayer(-1), nullptr);
}

TEST_F(CameraTest, AllCamerasGoByDepthThenCreation) {
    Camera& a = MakeCamera("A", Vector3::Zero, [](Camera& c) { c.Depth = 1; });
    Camera& b = MakeCamera("B", Vector3::Zero, [](Camera& c) { c.Depth = -1; });
    Camera& c = MakeCamera("C", Vector3::Zero, [](Camera& made) { made.Depth = 1; });
    // Keeps the default depth, which has to sort between -1 and 1.
    Camera& d = MakeCamera("D", Vector3::Zero);
    EXPECT_THAT(Camera::AllCameras(), ElementsAre(&b, &d, &a, &c));
    // Each call sorts afresh: equal depths fall back to creation order, not the last call's.
    b.Depth = 1;
    d.Depth = 1;
    EXPECT_THAT(Camera::AllCameras(), ElementsAre(&a, &b, &c, &d));
}

TEST_F(CameraTest, OverlayStackInsertsAtTheFrontOnce) {
    Camera& base = MakeCamera("Base", Vector3::Zero);
    Camera& hud = MakeCamera("Hud", Vector3::Zero);
    Camera& popup = MakeCamera("Popup", Vector3::Zero);
    base.InsertOverlayFront(hud);
    base.InsertOverlayFront(popup);
    // The list is popup, hud by now. Inserting hud again must neither add a second entry nor bring
    // it back to the front.
    base.InsertOverlayFront(hud); // already there: stays where it is
    ASSERT_EQ(base.Overlays.size(), 2u);
    EXPECT_EQ(base.Overlays[0].Get(), &popup);
    EXPECT_EQ(base.Overlays[1].Get(), &hud);
    base.RemoveOverlay(popup);
    // Removing a camera that is no longer in the list changes nothing.
    base.RemoveOverlay(popup);
    ASSERT_EQ(base.Overlays.size(), 1u);
    EXPECT_EQ(base.Overlays[0].Get(), &hud);
}

TEST_F(CameraTest, ClonedCameraComesAfterItsSourceForMain) {
    Camera& source = MakeCamera("Source", Vector3::Zero, [](Camera& c) { c.SetMain(true); });
    const Ref<Object> copy = _harness.GetWorld().Clone(source.GetObject());
    // Both cameras carry the main flag, as the clone takes it over, so creation order decides and
    // the source wins.
    EXPECT_EQ(Camera::Main(), &source);
    _harness.GetWorld().Destroy(&source.GetObject());
    // The destruction is only asked for above; running a frame lets it take effect before the
    // lookup.
    _harness.RunFrames(1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Camera::Main(), copy->GetComponent<Camera>());
}

} // namespace
} // namespace engine::test
