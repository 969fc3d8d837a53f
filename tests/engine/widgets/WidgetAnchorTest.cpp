/*
 * Checks that an anchor places its object at a side, corner or centre of the screen, in widget
 * units around the widget camera. Tests change the screen, the anchor's fields, the camera or the
 * hierarchy, run a frame and read the object's position, because the anchor does its placing
 * during the frame. The fixture's camera shows 720 units of height, so a 1280 x 720 screen reaches
 * 640 units sideways and 360 up or down from the camera.
 */
#include "engine/widgets/WidgetAnchor.h"

#include "WidgetFixture.h"

namespace engine::test {
namespace {

class WidgetAnchorTest : public WidgetFixture {};

TEST_F(WidgetAnchorTest, PlacesItsObjectOnTheScreenSideForAnyScreenSize) {
    // Relative is a share of the screen's size and Pixels a distance in screen pixels; both are
    // added to the point that Side selects.
    struct Case {
        int Width, Height;
        WidgetSide Side;
        Vector2 Relative, Pixels;
        Vector2 Expected; // widget units
    };
    // The visible width in units is Width * 720 / Height: 1024 x 768 gives 960, so its right side
    // is at 480. For Top at 1920 x 720, the offsets are 0.25 * 1920 = 480 and -0.1 * 720 = -72,
    // which turns (0, 360) into (480, 288).
    const Case cases[] = {
        {1280, 720, WidgetSide::Center, {0, 0}, {0, 0}, {0, 0}},
        {1280, 720, WidgetSide::TopLeft, {0, 0}, {0, 0}, {-640, 360}},
        {1280, 720, WidgetSide::BottomRight, {0, 0}, {-20, 10}, {620, -350}},
        // Wider screen, same virtual height: the sides move out, the top stays.
        {1920, 720, WidgetSide::Right, {0, 0}, {0, 0}, {960, 0}},
        {1920, 720, WidgetSide::Top, {0.25f, -0.1f}, {0, 0}, {480, 288}},
        // Twice the pixels: a pixel offset is half a unit.
        {2560, 1440, WidgetSide::Left, {0, 0}, {40, 0}, {-620, 0}},
        {2560, 1440, WidgetSide::Bottom, {0, 0}, {0, 0}, {0, -360}},
        {1024, 768, WidgetSide::TopRight, {0, 0}, {0, 0}, {480, 360}},
        {1024, 768, WidgetSide::BottomLeft, {0.5f, 0.5f}, {0, 0}, {0, 0}},
    };
    Object& anchored = Make("Anchored");
    // A depth unlike the camera's, to show that the anchor moves only x and y.
    anchored.GetTransform().SetPosition({0, 0, 7});
    auto anchor = anchored.AddComponent<WidgetAnchor>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Width << "x" << c.Height << " side " << static_cast<int>(c.Side));
        Application::SetScreen(c.Width, c.Height, 96);
        // One anchor serves all rows and its public fields are written directly, so a frame has to
        // pick up new values without a setter call.
        anchor->Side = c.Side;
        anchor->RelativeOffset = c.Relative;
        anchor->PixelOffset = c.Pixels;

        _harness.RunFrames(1);

        const Vector3 placed = anchored.GetTransform().Position();
        EXPECT_NEAR(placed.x, c.Expected.x, 1e-3f);
        EXPECT_NEAR(placed.y, c.Expected.y, 1e-3f);
        EXPECT_EQ(placed.z, 7);
    }
}

TEST_F(WidgetAnchorTest, FollowsTheCameraAndStaysPutWithoutOne) {
    Object& anchored = Make("Anchored");
    anchored.AddComponent<WidgetAnchor>()->SetSide(WidgetSide::TopRight);
    _camera->GetTransform().SetPosition({1000, 0, 0});
    _harness.RunFrames(1);
    // The camera's x of 1000 plus half the width, 640, gives 1640.
    EXPECT_EQ(anchored.GetTransform().Position(), (Vector3{1640, 360, 0}));

    World::Current().Destroy(&_camera->GetObject());
    // This frame runs with the camera destroyed; the object is moved only afterwards, so the next
    // frame would reveal an anchor still using its old camera or point.
    _harness.RunFrames(1);
    anchored.GetTransform().SetPosition({1, 2, 3});
    _harness.RunFrames(1);
    EXPECT_EQ(anchored.GetTransform().Position(), (Vector3{1, 2, 3}));
}

// The anchor keeps the camera it found and the point it put its object on; each row changes one
// thing after the object is placed, and the anchor must see it at the next frame.
TEST_F(WidgetAnchorTest, SeesEveryChangeOfItsCameraOrItsObject) {
    struct Case {
        const char* Change;
        // A plain function pointer, so the lambdas can't capture; whatever a row changes must come
        // in through the parameters or be reached from them.
        void (*Apply)(Object& anchored, WidgetCamera& first, Object& other);
        Vector3 Expected; // TopRight under the camera that should hold it
    };
    // Each expected point is the x of the camera in charge plus 640: 100 gives 740, the parent's
    // 1000 gives 1640 and the other camera's 2000 gives 2640. Where only the object or its parent
    // moves, the first camera still holds it and it must return to 640.
    const Case cases[] = {
        {"the first camera moves",
         [](Object&, WidgetCamera& first, Object&) { first.GetTransform().SetPosition({100, 0, 0}); },
         {740, 360, 0}},
        {"something else moves the object",
         [](Object& anchored, WidgetCamera&, Object&) { anchored.GetTransform().SetPosition({1, 2, 0}); },
         {640, 360, 0}},
        {"the object's parent moves",
         [](Object& anchored, WidgetCamera&, Object&) {
             anchored.Parent()->GetTransform().SetPosition({5, 5, 0});
         },
         {640, 360, 0}},
        {"a camera is added to the object's parent",
         [](Object& anchored, WidgetCamera&, Object&) {
             anchored.Parent()->AddComponent<WidgetCamera>();
         },
         {1640, 360, 0}},
        {"the object moves under a parent with its own camera",
         [](Object& anchored, WidgetCamera&, Object& other) { anchored.SetParent(&other); }, {2640, 360, 0}},
        {"the first camera is disabled",
         [](Object&, WidgetCamera& first, Object& other) {
             first.SetEnabled(false);
             // The second camera starts disabled, so it has to be switched on here to become the
             // one the anchor falls back to.
             other.GetComponent<WidgetCamera>()->SetEnabled(true);
         },
         {2640, 360, 0}},
        {"the first camera's object goes inactive",
         [](Object&, WidgetCamera& first, Object& other) {
             first.GetObject().SetActive(false);
             other.GetComponent<WidgetCamera>()->SetEnabled(true);
         },
         {2640, 360, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        // The fixture's camera is shared by all rows, and an earlier one may have moved it,
        // disabled it or made its object inactive.
        _camera->GetObject().SetActive(true);
        _camera->SetEnabled(true);
        _camera->GetTransform().SetPosition({0, 0, 0});
        // A second camera, off at first, at x = 2000; the anchor's parent sits at x = 1000.
        Object& other = Make("Other");
        other.GetTransform().SetPosition({2000, 0, 0});
        other.AddComponent<WidgetCamera>()->SetEnabled(false);
        Object& parent = Make("Parent");
        parent.GetTransform().SetPosition({1000, 0, 0});
        Object& anchored = Make("Anchored", &parent);
        anchored.AddComponent<WidgetAnchor>()->SetSide(WidgetSide::TopRight);
        _harness.RunFrames(2);
        // The parent at x = 1000 has no camera yet, so the object sits under the first one. If
        // this starting point is wrong, the change below would prove nothing, hence the ASSERT.
        ASSERT_EQ(anchored.GetTransform().Position(), (Vector3{640, 360, 0}));

        c.Apply(anchored, *_camera, other);
        _harness.RunFrames(1);
        EXPECT_EQ(anchored.GetTransform().Position(), c.Expected);

        // Both objects may hold an enabled camera by now, which the next row's anchor could
        // otherwise pick up. The frame that follows runs before the next row builds its own set.
        World::Current().Destroy(&parent);
        World::Current().Destroy(&other);
        _harness.RunFrames(1);
    }
}

} // namespace
} // namespace engine::test
