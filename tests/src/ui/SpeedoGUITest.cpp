#include "src/ui/LabelFixture.h"

#include "content/TumbixHandlingParams.h"
#include "ui/SpeedoGUI.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <limits>

namespace squelbo::test {
namespace {

TEST(SpeedoGUINeedleTest, ShareOfTheSpeedRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float Speed, Min, Max, Share;
    } cases[] = {
        {-3, 0, 10, 0},  // uphill
        {0, 0, 10, 0},   // standing
        {2.5f, 0, 10, 0.25f},
        {10, 0, 10, 1},  // at the top speed
        {25, 0, 10, 1},  // beyond it
        {5, 0, 0, 0},    // an empty range
        {5, 8, 2, 0},    // a reversed one
        {nan, 0, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Speed << " in " << c.Min << ".." << c.Max);
        EXPECT_EQ(SpeedoGUI::NeedleShare(c.Speed, c.Min, c.Max), c.Share);
    }
}

using SpeedoGUITest = LabelFixture;

// Hill 1's handling sets the top of the dial; the needle turns with the ball's downhill speed.
TEST_F(SpeedoGUITest, TheNeedleTurnsWithTheBallsDownhillSpeed) {
    Tumbix& ball = MakeBall();
    SpeedoGUI* speedo = nullptr;
    const engine::Ref<engine::Object> dial = harness.Build("Dial", [&speedo](engine::Object& root) {
        root.GetTransform().SetRotation(engine::Quaternion::Euler({0, 0, 30}));
        engine::Object* needle = engine::World::Current().CreateInert("Needle", &root);
        speedo = needle->AddComponent<SpeedoGUI>().Get();
        speedo->MinSpeedRotation = {0, 0, 90};
        speedo->MaxSpeedRotation = {0, 20, -90};
    });
    const float top = Tumbix::Handling().MaxSpeed();
    ASSERT_GT(top, 0);
    struct Case {
        engine::Vector3 Velocity;
        engine::Vector3 Angles;
        // Another script turns the needle or the dial before the frame.
        enum Turned { Neither, Needle, Dial } TurnedMeanwhile = Neither;
    };
    const Case cases[] = {
        {{1, 0, -4}, {0, 0, 90}},                      // uphill
        {{0, 0, 0}, {0, 0, 90}},                       // standing
        {{3, 0, top / 2}, {0, 10, 0}},                 // sideways speed does not count
        {{0, 0, top}, {0, 20, -90}},
        {{0, 0, top * 2}, {0, 20, -90}},
        {{0, 0, top * 2}, {0, 20, -90}},               // a steady speed keeps the needle where it is
        {{0, 0, top * 2}, {0, 20, -90}, Case::Needle}, // and one turned away is turned back
        {{0, 0, top / 2}, {0, 10, 0}, Case::Needle},
        {{0, 0, top / 2}, {0, 10, 0}, Case::Dial},     // the world rotation holds on a turned dial
        {{0, 0, top}, {0, 20, -90}, Case::Dial},
        {{0, 0, top}, {0, 20, -90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "downhill " << c.Velocity.z << ", turned meanwhile: " << c.TurnedMeanwhile);
        ball.SetVelocity(c.Velocity);
        if (c.TurnedMeanwhile == Case::Needle) {
            speedo->GetTransform().SetRotation(engine::Quaternion::Euler({40, 0, 0}));
        }
        if (c.TurnedMeanwhile == Case::Dial) {
            dial->GetTransform().Rotate(engine::Vector3::Up, 25);
        }
        harness.RunFrames(1);
        const engine::Quaternion expected = engine::Quaternion::Euler(c.Angles);
        EXPECT_LT(engine::Quaternion::Angle(speedo->GetTransform().Rotation(), expected), 0.01f);
    }
}

} // namespace
} // namespace squelbo::test
