#include "ui/UIRotateObject.h"

#include "src/ui/WidgetAnimationFixture.h"

#include "engine/math/Quaternion.h"
#include "engine/widgets/TweenRotation.h"

namespace squelbo::test {
namespace {

using engine::Quaternion;

class UIRotateObjectTest : public WidgetAnimationFixture {
protected:
    UIRotateObject& MakeTurner(engine::Vector3 step, float duration) {
        UIRotateObject* turner = nullptr;
        harness.Build("Turner", [&](engine::Object& root) {
            turner = root.AddComponent<UIRotateObject>().Get();
            turner->Rotation = step;
            turner->Duration = duration;
        });
        return *turner;
    }

    static engine::Transform& TransformOf(UIRotateObject& turner) { return turner.GetObject().GetTransform(); }
};

TEST_F(UIRotateObjectTest, AClickTurnsByOneStepInTheTargetsOwnFrameAndIgnoresClicksMeanwhile) {
    auto& turner = MakeTurner({0, 0, 90}, 0.2f);
    const Quaternion tilted = Quaternion::Euler(90, 0, 0);
    TransformOf(turner).SetLocalRotation(tilted);

    turner.OnClick();
    EXPECT_FALSE(turner.CanRotate());
    harness.RunFrames(1);
    turner.OnClick(); // mid-step
    harness.RunFrames(2);
    EXPECT_TRUE(turner.CanRotate());
    // Applied after the current rotation, about the target's own axis.
    EXPECT_LT(Quaternion::Angle(TransformOf(turner).LocalRotation(), tilted * Quaternion::Euler(0, 0, 90)), 0.01f);
    EXPECT_GT(Quaternion::Angle(TransformOf(turner).LocalRotation(), Quaternion::Euler(0, 0, 90) * tilted), 1.0f);

    turner.SetEnabled(false);
    turner.OnClick();
    EXPECT_EQ(turner.GetObject().GetComponent<engine::TweenRotation>(), nullptr);
}

TEST_F(UIRotateObjectTest, TurnsAnotherTargetWhenContentNamesOne) {
    engine::Object* dial = harness.Build("Dial", [](engine::Object&) {}).Get();
    auto& turner = MakeTurner({0, 45, 0}, 0.1f);
    turner.TweenTarget = dial->Self();
    turner.OnClick();
    harness.RunFrames(2);
    EXPECT_LT(Quaternion::Angle(dial->GetTransform().LocalRotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    EXPECT_EQ(TransformOf(turner).LocalRotation(), Quaternion::Identity);
}

// Held for two seconds with a step of 0.15 s in frames of 0.1 s: a step starts every second
// frame, the next one while the last is still finishing, and the turns add up exactly.
TEST_F(UIRotateObjectTest, AHeldButtonKeepsTurningStepAfterStep) {
    auto& turner = MakeTurner({0, 0, 10}, 0.15f);
    turner.OnPress(true);
    harness.RunFrames(20);
    turner.OnPress(false);
    harness.RunFrames(5);
    EXPECT_LT(Quaternion::Angle(TransformOf(turner).LocalRotation(), Quaternion::Euler(0, 0, 100)), 0.01f);
}

// A step of no length turns at once, and the button takes the next click in the next frame
// rather than locking for good.
TEST_F(UIRotateObjectTest, AStepOfNoLengthDoesNotLockTheButton) {
    auto& turner = MakeTurner({0, 0, 30}, 0.0f);
    turner.OnClick();
    harness.RunFrames(1);
    EXPECT_TRUE(turner.CanRotate());
    turner.OnClick();
    harness.RunFrames(2);
    EXPECT_LT(Quaternion::Angle(TransformOf(turner).LocalRotation(), Quaternion::Euler(0, 0, 60)), 0.01f);
}

} // namespace
} // namespace squelbo::test
