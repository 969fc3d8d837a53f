/*
 * Pins the handedness, angle order and degenerate cases of Quaternion. Rotations are judged mostly
 * by where they send vectors, or by the angle between two orientations, because q and -q mean the
 * same turn and would fail a comparison by component. Later tests rely on conventions fixed by
 * earlier ones, such as the sign of a yaw and the roll, pitch, yaw order. Random input comes from
 * a seeded generator, so failures repeat.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Random.h"

#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// One row of the table: applying the rotation to input must give expected. The name identifies the
// row in a failure message.
struct Turn {
    const char* name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionTest, TurnsFollowTheLeftHandedFrame) {
    // With x right, y up and z forward, a positive yaw turns forward to the right, a positive
    // pitch turns it down, and a positive roll takes up to the left. An axis of any length is
    // normalised, and a zero axis gives no rotation. In "euler roll then yaw", up rolls to left
    // and then yaws to forward; yawing first would leave up alone and end at left.
    const Turn turns[] = {
        {"yaw 90 forward", Quaternion::AngleAxis(90, Vector3::Up), Vector3::Forward, Vector3::Right},
        {"yaw 90 right", Quaternion::AngleAxis(90, Vector3::Up), Vector3::Right, Vector3::Back},
        {"yaw -90 forward", Quaternion::AngleAxis(-90, Vector3::Up), Vector3::Forward, Vector3::Left},
        {"pitch 90 forward", Quaternion::AngleAxis(90, Vector3::Right), Vector3::Forward, Vector3::Down},
        {"pitch 90 up", Quaternion::AngleAxis(90, Vector3::Right), Vector3::Up, Vector3::Forward},
        {"roll 90 up", Quaternion::AngleAxis(90, Vector3::Forward), Vector3::Up, Vector3::Left},
        {"roll 90 right", Quaternion::AngleAxis(90, Vector3::Forward), Vector3::Right, Vector3::Up},
        {"unnormalised axis", Quaternion::AngleAxis(90, {0, 5, 0}), Vector3::Forward, Vector3::Right},
        {"zero axis", Quaternion::AngleAxis(90, Vector3::Zero), Vector3::Forward, Vector3::Forward},
        {"euler yaw", Quaternion::Euler(0, 90, 0), Vector3::Forward, Vector3::Right},
        {"euler pitch", Quaternion::Euler(90, 0, 0), Vector3::Forward, Vector3::Down},
        {"euler roll", Quaternion::Euler(0, 0, 90), Vector3::Right, Vector3::Up},
        {"euler yaw 180", Quaternion::Euler({0, 180, 0}), Vector3::Forward, Vector3::Back},
        // Roll, then pitch, then yaw: the reverse order would give different results for both.
        {"euler roll then yaw", Quaternion::Euler(0, 90, 90), Vector3::Up, Vector3::Forward},
        {"euler roll then pitch", Quaternion::Euler(90, 0, 90), Vector3::Right, Vector3::Forward},
        {"euler pitch then yaw", Quaternion::Euler(-90, 90, 0), Vector3::Up, Vector3::Left},
    };
    for (const Turn& turn : turns) {
        EXPECT_TRUE(Near(turn.rotation * turn.input, turn.expected)) << turn.name;
    }
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Up) * Vector3::Forward, Vector3::Right);
}

TEST(QuaternionTest, AngleAxisIsTheStandardUnitQuaternion) {
    // The components hold the half angle: z is sin 30 = 0.5 and w is cos 30. The axis has length
    // 2, so z would come out as 1 if it were not normalised.
    const Quaternion q = Quaternion::AngleAxis(60, {0, 0, 2});
    EXPECT_NEAR(q.x, 0, 1e-7f);
    EXPECT_NEAR(q.y, 0, 1e-7f);
    EXPECT_NEAR(q.z, 0.5f, 1e-6f);
    EXPECT_NEAR(q.w, std::sqrt(3.0f) / 2, 1e-6f);
}

// Differences of angles, taken the short way round the circle.
float AngleGap(float a, float b) { return std::fabs(Repeat(a - b + 180, 360) - 180); }

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    // Pitches stay short of 90 degrees either way, where yaw and roll can be told apart and the
    // angles come back as given, apart from whole turns. -45 returns as 315, and AngleGap treats
    // the two as equal.
    const Vector3 cases[] = {
        {0, 0, 0},      {10, 20, 30},    {-45, 170, -120}, {80, 300, 5},   {-80, -10, 359},
        {89, 45, 45},   {-89, 200, 100}, {30, 0, 180},     {0, 359.9f, 0}, {45, 90, 270},
    };
    for (const Vector3& angles : cases) {
        const Vector3 result = Quaternion::Euler(angles).EulerAngles();
        for (const float component : {result.x, result.y, result.z}) {
            EXPECT_GE(component, 0) << angles;
            // The upper end is excluded. Adding 360 to a tiny negative angle can round to exactly
            // 360, which has to come back as 0.
            EXPECT_LT(component, 360) << angles;
        }
        EXPECT_LT(AngleGap(result.x, angles.x), 1e-3f) << angles << " -> " << result;
        EXPECT_LT(AngleGap(result.y, angles.y), 1e-3f) << angles << " -> " << result;
        EXPECT_LT(AngleGap(result.z, angles.z), 1e-3f) << angles << " -> " << result;
    }
}

TEST(QuaternionTest, EulerAnglesIgnoresTheQuaternionsLength) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    // The angles must depend on ratios of the components or on a normalised copy; a length of 3
    // would otherwise push the sine of the pitch out of range.
    q = {q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(Near(q.EulerAngles(), {20, 40, 60}, 1e-3f));
}

TEST(QuaternionTest, EulerAnglesAtAndNearGimbalLockKeepTheRotation) {
    // At a pitch of 90 or -90 yaw and roll turn about the same axis, so just their combination can
    // be recovered. {90, 30, 20} is the same rotation as {90, 10, 0}, and {-90, 100, -40} the same
    // as {-90, 60, 0}. The third pitch, 270, is -90 written another way.
    for (const Vector3 angles : {Vector3{90, 30, 20}, Vector3{-90, 100, -40}, Vector3{270, 0, 45}}) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 result = q.EulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(result), q)) << angles << " -> " << result;
        // By convention the roll is reported as 0 at the lock and the yaw carries the whole turn.
        EXPECT_LT(AngleGap(result.z, 0), 1e-3f) << angles << " -> " << result;
    }
    // Close to the lock yaw and roll are ill-conditioned one by one, but together they must still
    // rebuild the rotation.
    RandomGenerator random{8};
    for (int i = 0; i < 1000; ++i) {
        // The sign alternates so that both poles are covered.
        const float pitch = random.FloatRange(89.9f, 89.999f) * (i % 2 == 0 ? 1 : -1);
        const Vector3 angles{pitch, random.FloatRange(0, 360), random.FloatRange(0, 360)};
        const Quaternion q = Quaternion::Euler(angles);
        // An ASSERT ends the test at the first failure instead of printing up to a thousand of
        // them.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q)) << angles << " -> " << q.EulerAngles();
    }
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    // None of these is parallel to world up, so the roll is well defined for each. {0, -1, 0.01}
    // comes close, which strains the cross product with up. The lengths vary because the direction
    // alone should count.
    const Vector3 directions[] = {{0, 0, 5}, {1, 0, 0}, {1, 1, 1}, {-3, 0.5f, -2}, {0, -1, 0.01f}, {0, 0, -1}};
    for (const Vector3& forward : directions) {
        const Quaternion q = Quaternion::LookRotation(forward);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << forward;
        EXPECT_TRUE(Near(q * Vector3::Forward, forward.Normalized())) << forward;
        // Local right stays horizontal and local up leans towards world up.
        EXPECT_NEAR((q * Vector3::Right).y, 0, 1e-5f) << forward;
        EXPECT_GT((q * Vector3::Up).y, 0) << forward;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward), Quaternion::Identity));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right), Quaternion::AngleAxis(90, Vector3::Up)));
    // An explicit up vector sets the roll: looking forward with up to the left is a roll of 90
    // degrees.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward, Vector3::Left);
    EXPECT_TRUE(Near(rolled * Vector3::Up, Vector3::Left));
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    // No direction means no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
    struct Case {
        Vector3 forward, up;
    };
    // Here up is parallel or opposite to forward, or zero, so it cannot fix the roll. The checks
    // therefore ask just for a unit quaternion that points forward the right way, and leave the
    // choice of roll open.
    const Case cases[] = {{Vector3::Up, Vector3::Up}, {Vector3::Down, Vector3::Up}, {{0, 0, 3}, Vector3::Forward},
                          {Vector3::Back, Vector3::Forward}, {Vector3::Right, Vector3::Zero}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << c.forward << " up " << c.up;
        EXPECT_TRUE(Near(q * Vector3::Forward, c.forward.Normalized())) << c.forward << " up " << c.up;
    }
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 70, -30);
    const Quaternion b = Quaternion::AngleAxis(-50, {1, 2, 3});
    const Vector3 v{0.3f, -2, 5};
    // The product follows the same order as matrices: b turns the vector first, then a.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::Up) * Quaternion::AngleAxis(60, Vector3::Up),
                             Quaternion::AngleAxis(90, Vector3::Up)));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(35, -120, 75);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near(q.Inverse() * (q * v), v));
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity));
    const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    // The conjugate alone is not enough for a quaternion of length 2: its product with the
    // original has w = 4. The inverse must also divide by the squared length.
    EXPECT_EQ(doubled.Inverse() * doubled, Quaternion::Identity);
    // A zero quaternion has no inverse or direction, and falls back to identity instead of
    // dividing by zero.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Inverse(), Quaternion::Identity);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity);
}

TEST(QuaternionTest, SlerpEndsMiddleAndShortestPath) {
    const Quaternion from = Quaternion::AngleAxis(10, Vector3::Up);
    const Quaternion to = Quaternion::AngleAxis(110, Vector3::Up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0), from));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 1), to));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::AngleAxis(60, Vector3::Up)));
    // The angle moves at an even rate: a quarter of the way from 10 to 110 is 35. A normalised
    // linear blend would match at the middle but miss here.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f), Quaternion::AngleAxis(35, Vector3::Up)));
    // The blend factor is clamped to 0..1, so there is no extrapolation past either end.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, -1), from));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 2), to));
    // -to is the same orientation; the blend must not take the long way round through 240 degrees.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::AngleAxis(60, Vector3::Up)));
    // 300 degrees of AngleAxis is 60 the other way.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity, Quaternion::AngleAxis(300, Vector3::Up), 0.5f),
                             Quaternion::AngleAxis(-30, Vector3::Up)));
    // For ends half a degree apart the sine that slerp divides by is close to zero. The blend must
    // still land on 1.25 degrees and keep unit length.
    const Quaternion nearby = Quaternion::Slerp(Quaternion::AngleAxis(1, Vector3::Right),
                                                Quaternion::AngleAxis(1.5f, Vector3::Right), 0.5f);
    EXPECT_TRUE(SameRotation(nearby, Quaternion::AngleAxis(1.25f, Vector3::Right)));
    EXPECT_NEAR(Quaternion::Dot(nearby, nearby), 1, 1e-6f);
    // Equal ends leave no angle to divide by.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Identity, Quaternion::Identity, 0.3f), Quaternion::Identity);
    EXPECT_EQ(Quaternion::Slerp(from, from, 0.7f), from);
}

TEST(QuaternionTest, AngleBetweenOrientations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::AngleAxis(30, Vector3::Up)), 30, 1e-4f);
    // The result is the shorter way round, so 270 degrees counts as 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::AngleAxis(270, Vector3::Up)), 90, 1e-4f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in float. An arccosine of
    // the dot product would therefore give 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, {1, 1, 0})), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0, 1e-4f);
}

TEST(QuaternionTest, FromToRotationTakesOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions have a zero cross product and no unique axis, so any perpendicular one
    // will do. Parallel directions of different length, as in the last case, need no turn at all.
    const Case cases[] = {
        {Vector3::Forward, Vector3::Right}, {Vector3::Up, {1, 1, 0}},      {{1, 2, 3}, {-2, 0.5f, 1}},
        {Vector3::Forward, Vector3::Back},  {Vector3::Right, Vector3::Left}, {{0, 3, 0}, {0, -1, 0}},
        {{1, 1, 1}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << c.from << " -> " << c.to;
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << c.from << " -> " << c.to;
        // The turn must be as small as possible. A rotation with added twist about the target
        // would still map the directions correctly but show a larger angle.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero, Vector3::Up), Quaternion::Identity);
}

TEST(QuaternionTest, ToAngleAxisInvertsAngleAxis) {
    float degrees = -1;
    Vector3 axis;
    Quaternion::AngleAxis(30, {1, 1, 0}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 30, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));
    // Angles above 180 keep their axis: this comes back as 270 about down, not as 90 about up.
    Quaternion::AngleAxis(270, Vector3::Down).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 270, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Down));
    // Identity has no axis of its own, so a fixed unit axis is returned with an angle of 0. The
    // outputs still hold 270 and down from the call before, so both must be written.
    Quaternion::Identity.ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vector3::Right);
}

} // namespace
} // namespace engine
