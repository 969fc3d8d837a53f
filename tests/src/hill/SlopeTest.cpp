#include "hill/Slope.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace squelbo {
namespace {

using engine::Physics;
using engine::Vector3;

void ExpectVectorNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

class SlopeTest : public ::testing::Test {
protected:
    void TearDown() override { Physics::SetGravity(Physics::DefaultGravity); }
};

// The normal tips back up the hill and gravity turns the other way about the same axis, both in
// the hill's plane of fall (y, z); x stays put.
TEST_F(SlopeTest, InitialiseTurnsUpAndTheCurrentGravityByTheAngle) {
    struct Case {
        float Degrees;
        Vector3 Gravity;
        Vector3 Normal, TurnedGravity;
    };
    const float c30 = std::cos(std::numbers::pi_v<float> / 6);
    const Case cases[] = {
        {0, {0, -9.81f, 0}, {0, 1, 0}, {0, -9.81f, 0}},
        {30, {0, -9.81f, 0}, {0, c30, -0.5f}, {0, -9.81f * c30, -9.81f * 0.5f}},
        {-30, {0, -9.81f, 0}, {0, c30, 0.5f}, {0, -9.81f * c30, 9.81f * 0.5f}},
        {90, {1, -2, 3}, {0, 0, -1}, {1, -3, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Degrees);
        Physics::SetGravity(c.Gravity);
        Slope slope(c.Degrees, 40);
        slope.Initialise();
        EXPECT_EQ(slope.Degrees, c.Degrees);
        EXPECT_EQ(slope.Length, 40);
        ExpectVectorNear(slope.Normal, c.Normal);
        ExpectVectorNear(slope.Gravity, c.TurnedGravity);
    }
}

} // namespace
} // namespace squelbo
