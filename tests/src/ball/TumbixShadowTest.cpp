#include "BallFixture.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <limits>

namespace squelbo {
namespace {

using engine::Vector3;

class TumbixShadowTest : public test::BallFixture {
protected:
    TumbixShadowTest() : shadow(engine::World::Current().Find("TumbixShadow(Clone)")) {}

    Vector3 ShadowAt() const { return shadow->GetTransform().Position(); }

    engine::Ref<engine::Object> shadow;
};

// Beside the ball where its template puts it (0.12 m right), just above the ground, pushed
// away from the sun by the ball's height, and as big as the ball.
TEST_F(TumbixShadowTest, FollowsTheBallOnTheGround) {
    ASSERT_TRUE(shadow);
    StartRolling();
    Steps(10);
    const Vector3 ball = BallTransform().Position();
    EXPECT_EQ(ShadowAt(), Vector3(ball.x + 0.12f, 0.05f, ball.z));

    Ball().ResetForRun();
    BallTransform().SetPosition({1, 0.25f, 5});
    Ball().SetSize(101);
    Ball().SetHeight(1);
    Steps(1);
    const float shift = engine::TanDeg(30);
    EXPECT_EQ(ShadowAt(), Vector3(1 + shift + 0.12f, 0.05f, 5 + shift));
    EXPECT_FLOAT_EQ(shadow->GetTransform().LocalScale().x, Ball().RadiusScale());
}

TEST_F(TumbixShadowTest, GoesWhenTheBallIsLaunchedAndComesBackForTheNextRun) {
    StartRolling();
    Run().SetState(RunState::Flying);
    Steps(1);
    EXPECT_FALSE(shadow->ActiveSelf());
    StartRolling();
    EXPECT_TRUE(shadow->ActiveSelf());
}

// A sun at or past the vertical (or below the ground) would throw the shadow off to infinity or
// towards the sun: such an angle is named and 30 degrees used instead.
TEST_F(TumbixShadowTest, ASunAngleOutsideZeroToNinetyFallsBackToThirty) {
    const struct {
        float Angle;
        float Used;
        bool Error;
    } cases[] = {
        {0, 0, false}, {60, 60, false}, {89.5f, 89.5f, false}, {90, 30, true}, {135, 30, true}, {-10, 30, true},
        {std::numeric_limits<float>::quiet_NaN(), 30, true},
    };
    Ball().ResetForRun();
    Ball().SetHeight(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Angle);
        log.Clear();
        const engine::Ref<engine::Object> made = harness.Build("Shadow", [&c](engine::Object& root) {
            root.AddComponent<TumbixShadow>()->SunAngle = c.Angle;
        });
        Steps(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.Error ? 1 : 0);
        if (c.Error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_SunAngle"));
        }
        EXPECT_EQ(made->GetComponent<TumbixShadow>()->SunAngle, c.Used);
        EXPECT_NEAR(made->GetTransform().Position().z, BallTransform().Position().z + engine::TanDeg(c.Used), 1e-4f);
        engine::World::Current().Destroy(made);
    }
}

TEST(TumbixShadowMissingTest, ABallWithoutAShadowTemplateWarnsOnce) {
    engine::test::LogCapture log;
    engine::test::Harness harness;
    harness.Build("Tumbix", [](engine::Object& root) { root.AddComponent<Tumbix>(); });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no shadow template"));
}

} // namespace
} // namespace squelbo
