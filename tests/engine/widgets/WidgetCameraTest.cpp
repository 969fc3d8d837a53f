#include "engine/widgets/WidgetCamera.h"

#include "WidgetFixture.h"
#include "engine/widgets/Widget.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

class WidgetCameraTest : public WidgetFixture {};

TEST_F(WidgetCameraTest, ConvertsBetweenScreenPixelsAndWidgetUnits) {
    struct Case {
        int Width, Height;
        float VirtualHeight, VirtualWidth;
        Vector3 CameraAt;
        Vector2 Screen;
        Vector3 Widget;
    };
    const Case cases[] = {
        {1280, 720, 720, 0, {0, 0, 0}, {640, 360}, {0, 0, 0}},
        {1280, 720, 720, 0, {0, 0, 0}, {0, 0}, {-640, -360, 0}},
        // Twice the pixels for the same content: two pixels per unit.
        {2560, 1440, 720, 0, {0, 0, 0}, {2560, 1440}, {640, 360, 0}},
        // A phone in portrait: 1080 pixels over 720 units.
        {720, 1080, 720, 0, {0, 0, 0}, {0, 1080}, {-240, 360, 0}},
        // The camera's position is the screen's centre; the point takes the camera's depth.
        {1280, 720, 720, 0, {100, -50, -10}, {640, 360}, {100, -50, -10}},
        // No sensible virtual height: one unit per pixel.
        {800, 600, 0, 0, {0, 0, 0}, {800, 600}, {400, 300, 0}},
        // With a virtual width: 16:9 and wider keep the height, with more room at the sides...
        {1280, 720, 720, 1280, {0, 0, 0}, {0, 0}, {-640, -360, 0}},
        {2520, 1080, 720, 1280, {0, 0, 0}, {0, 0}, {-840, -360, 0}},
        // ...and narrower screens keep the width, with more room above and below.
        {1024, 768, 720, 1280, {0, 0, 0}, {0, 0}, {-640, -480, 0}},
        {640, 1280, 720, 1280, {0, 0, 0}, {640, 1280}, {640, 1280, 0}},
        {720, 1080, 720, 1280, {0, 0, 0}, {0, 1080}, {-640, 960, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Width << "x" << c.Height << " " << c.VirtualHeight << " " << c.VirtualWidth);
        Application::SetScreen(c.Width, c.Height, 96);
        _camera->VirtualHeight = c.VirtualHeight;
        _camera->VirtualWidth = c.VirtualWidth;
        _camera->GetTransform().SetPosition(c.CameraAt);

        EXPECT_EQ(_camera->ScreenToWidget(c.Screen), c.Widget);
        EXPECT_EQ(_camera->WidgetToScreen(c.Widget), c.Screen);
    }
}

TEST_F(WidgetCameraTest, TheHighestWidgetDepthWinsThenTheNearestThenTheLaterInHierarchy) {
    Object& near = Make("Near");
    Object& deep = Make("Deep");
    deep.GetTransform().SetPosition({0, 0, 50});
    Object& child = Make("Child", &deep); // takes its parent's widget depth
    _hits.Add(near, {100, 100, 2});
    _hits.Add(child, {100, 100, 2});
    deep.AddComponent<Widget>()->SetDepth(5);
    EXPECT_EQ(_camera->Raycast(Over({0, 0, 0})), &child);

    // Same depth: the nearer front face along +z.
    deep.GetComponent<Widget>()->SetDepth(0);
    EXPECT_EQ(_camera->Raycast(Over({0, 0, 0})), &near);

    // Same depth and distance: the one later in pre-order, whatever order the boxes come in.
    Object& a = Make("A");
    Object& bChild = Make("BChild", &Make("B"));
    _hits.Add(bChild, {100, 100, 2}, {300, 0, 0});
    _hits.Add(a, {100, 100, 2}, {300, 0, 0});
    EXPECT_EQ(_camera->Raycast(Over({300, 0, 0})), &bChild);

    Object& parent = Make("Parent");
    Object& child2 = Make("Child2", &parent);
    _hits.Add(parent, {100, 100, 2}, {-300, 0, 0});
    _hits.Add(child2, {100, 100, 2}, {-300, 0, 0});
    EXPECT_EQ(_camera->Raycast(Over({-300, 0, 0})), &child2);
}

TEST_F(WidgetCameraTest, OnlyEnabledBoxesOnActiveObjectsInTheEventMaskAreHit) {
    Object& button = Make("Button");
    const int box = _hits.Add(button, {100, 40, 1});
    const Vector2 inside = Over({49, 19, 0});

    EXPECT_EQ(_camera->Raycast(inside), &button);
    EXPECT_EQ(_camera->Raycast(Over({51, 0, 0})), nullptr);
    EXPECT_EQ(_camera->Raycast(Over({0, 21, 0})), nullptr);

    _hits.SetEnabled(box, false);
    EXPECT_EQ(_camera->Raycast(inside), nullptr);
    _hits.SetEnabled(box, true);

    button.SetActive(false);
    EXPECT_EQ(_camera->Raycast(inside), nullptr);
    button.SetActive(true);

    button.SetLayer(0);
    EXPECT_EQ(_camera->Raycast(inside), nullptr);
    _camera->SetEventMask(1u << 0);
    EXPECT_EQ(_camera->Raycast(inside), &button);
    button.SetLayer(31);
    _camera->SetEventMask(1u << 31);
    EXPECT_EQ(_camera->Raycast(inside), &button);
}

TEST_F(WidgetCameraTest, CamerasOfHigherDepthTakeThePointerFirst) {
    Object& low = Make("Low");
    Object& high = Make("High");
    high.SetLayer(5);
    _hits.Add(low, {100, 100, 1});
    _hits.Add(high, {100, 100, 1});
    auto overlay = World::Current().Create("Overlay")->AddComponent<WidgetCamera>();
    overlay->EventMask = 1u << 5;
    overlay->Depth = 1;

    EXPECT_EQ(WidgetSystem::HitAt({640, 360}), &high);
    overlay->SetEnabled(false);
    EXPECT_EQ(WidgetSystem::HitAt({640, 360}), &low);
}

TEST_F(WidgetCameraTest, ActiveListsEnabledCamerasOnActiveObjectsHighestDepthFirstThenInHierarchyOrder) {
    const auto camera = [](Object& object, int depth) {
        WidgetCamera* made = object.AddComponent<WidgetCamera>().Get();
        made->Depth = depth;
        return made;
    };
    Object& a = Make("A");
    WidgetCamera* top = camera(a, 2);
    WidgetCamera* nested = camera(Make("Nested", &a), 1);
    WidgetCamera* later = camera(Make("Later"), 2);
    WidgetCamera* level = camera(Make("Level"), 0);
    Object& hidden = Make("Hidden");
    hidden.SetActive(false);
    WidgetCamera* underHidden = camera(Make("UnderHidden", &hidden), 5);
    camera(Make("Disabled"), 5)->SetEnabled(false);
    Object& going = Make("Going");
    camera(going, 5);
    World::Current().Destroy(&going);
    EXPECT_THAT(WidgetCamera::Active(), ::testing::ElementsAre(top, later, nested, _camera, level));
    // Each call sorts afresh: equal depths fall back to hierarchy order, not the last call's.
    top->Depth = 0;
    later->Depth = 0;
    nested->Depth = 0;
    EXPECT_THAT(WidgetCamera::Active(), ::testing::ElementsAre(_camera, top, nested, later, level));
    // The list is kept between calls, and found again when a camera comes on or goes off, by
    // its own flag or its object's.
    hidden.SetActive(true);
    level->SetEnabled(false);
    EXPECT_THAT(WidgetCamera::Active(), ::testing::ElementsAre(underHidden, _camera, top, nested, later));
}

TEST_F(WidgetCameraTest, ForObjectPrefersAnAncestorCameraOverTheFirstEnabledOne) {
    Object& other = *World::Current().Create("OtherCamera");
    auto own = other.AddComponent<WidgetCamera>();
    Object& inside = Make("Inside", &Make("Middle", &other));
    Object& outside = Make("Outside");

    EXPECT_EQ(WidgetCamera::ForObject(inside), own.Get());
    EXPECT_EQ(WidgetCamera::ForObject(outside), _camera);
    _camera->SetEnabled(false);
    EXPECT_EQ(WidgetCamera::ForObject(outside), own.Get());
}

} // namespace
} // namespace engine::test
