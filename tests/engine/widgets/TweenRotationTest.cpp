/*
 * Drives a rotation tween through simulated frames and checks the angle it leaves on the object. A
 * test starts the tween, sets the time step of the next frame and then runs that frame, so the
 * elapsed time is known exactly. Eased progress is (1 - cos(pi * t)) / 2, with t the elapsed share
 * of the duration.
 */
#include "engine/widgets/TweenRotation.h"

#include "engine/core/Time.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class TweenRotationTest : public ::testing::Test {
protected:
    Object& Spinner() { return *_harness.GetWorld().Create("Spinner"); }

    Harness _harness;
};

TEST_F(TweenRotationTest, EasesInAndOutAndEndsExactlyOnTheTarget) {
    Object& spinner = Spinner();
    const Quaternion target = Quaternion::Euler(0, 0, 90);
    TweenRotation::Begin(spinner, 1.0f, target);

    // 0.25 s of 1 s: eased (1 - cos(pi / 4)) / 2 of the way, about 14.6% of 90 degrees.
    _harness.SetNextDelta(0.25);
    _harness.RunFrames(1);
    // The angle is compared with Ease first, then Ease with its known value and the angle with a
    // plain number, so a wrong curve can't pass by agreeing with itself.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, spinner.GetTransform().LocalRotation()),
                90 * TweenRotation::Ease(0.25f), 1e-3f);
    EXPECT_NEAR(TweenRotation::Ease(0.25f), 0.1464466f, 1e-6f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, spinner.GetTransform().LocalRotation()), 13.18f, 0.01f);

    // Half way in time is half way in angle.
    _harness.SetNextDelta(0.25);
    _harness.RunFrames(1);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, spinner.GetTransform().LocalRotation()), 45, 1e-3f);

    // Overshooting the end lands on the target itself, and the tween removes itself.
    _harness.SetNextDelta(0.3);
    _harness.RunFrames(1);
    // Elapsed time is 0.25 + 0.25 + 0.3 = 0.8 s so far; this frame takes it to 1.1 s, past the
    // end.
    _harness.SetNextDelta(0.3);
    _harness.RunFrames(1);
    const Quaternion stored = target.Normalized(); // what setting the target directly would keep
    const Quaternion ended = spinner.GetTransform().LocalRotation();
    // Compared exactly, since the last frame must store the target itself and not an interpolation
    // that merely comes close.
    EXPECT_EQ(ended.x, stored.x);
    EXPECT_EQ(ended.y, stored.y);
    EXPECT_EQ(ended.z, stored.z);
    EXPECT_EQ(ended.w, stored.w);
    EXPECT_EQ(spinner.GetComponent<TweenRotation>(), nullptr);
}

TEST_F(TweenRotationTest, RunsOnTheUnscaledClockSoAPausedGameStillTurns) {
    Object& spinner = Spinner();
    Time::SetTimeScale(0);
    TweenRotation::Begin(spinner, 0.5f, Quaternion::Euler(0, 120, 0));
    _harness.SetNextDelta(0.25);
    _harness.RunFrames(1);
    // 0.25 s of 0.5 s is half the time, hence half of the 120 degrees, although scaled time stands
    // still.
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 60, 1e-3f);
}

TEST_F(TweenRotationTest, BeginAgainRestartsFromWhereItIsAndZeroSecondsTurnsAtOnce) {
    Object& spinner = Spinner();
    TweenRotation::Begin(spinner, 1.0f, Quaternion::Euler(0, 0, 90));
    _harness.SetNextDelta(0.25);
    _harness.RunFrames(1);
    _harness.SetNextDelta(0.25);
    _harness.RunFrames(1);

    // The first tween has run 0.5 s of 1 s, so the object stands at 45 degrees, and the second
    // must start from there without leaving two tweens on the object.
    const auto again = TweenRotation::Begin(spinner, 1.0f, Quaternion::Identity);
    EXPECT_EQ(spinner.GetComponents<TweenRotation>().size(), 1u);
    EXPECT_NEAR(Quaternion::Angle(again->From(), Quaternion::Euler(0, 0, 45)), 0, 1e-3f);

    TweenRotation::Begin(spinner, 0, Quaternion::Euler(90, 0, 0));
    // Checked before another frame runs: with zero seconds, Begin itself has to apply the target.
    // The tween's absence is checked only after a frame.
    EXPECT_EQ(spinner.GetTransform().LocalRotation(), Quaternion::Euler(90, 0, 0));
    _harness.RunFrames(1);
    EXPECT_EQ(spinner.GetComponent<TweenRotation>(), nullptr);
    EXPECT_EQ(spinner.GetTransform().LocalRotation(), Quaternion::Euler(90, 0, 0));
}

} // namespace
} // namespace engine::test
