#include "BallFixture.h"

#include "engine/input/InputNames.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace squelbo {
namespace {

using engine::Vector3;

class TumbixInputTest : public test::BallFixture {
protected:
    TumbixInputTest() : BallFixture(true) {}

    struct Latched {
        bool Started;
        bool Ended;

        bool operator==(const Latched&) const = default;
    };

    // What each fixed step finds latched, from now on.
    void RecordLatch() {
        BeforeBall([this] { latched.push_back({Ball().FlickStartedLatched(), Ball().FlickEndedLatched()}); });
    }

    std::vector<Latched> TakeLatched() { return std::exchange(latched, {}); }

    std::vector<Latched> latched;
};

// Input reaches the ball in the frame's per-frame calls and waits there for the next fixed step:
// a frame of no step carries it over, a frame of two hands it to the first only, and a paused
// step still clears it.
TEST_F(TumbixInputTest, TheLatchHoldsAFramesFlickInputForTheNextStep) {
    StartRolling();
    RecordLatch();
    const Latched none{false, false};

    input->Press();
    input->Release();
    Steps(1);
    EXPECT_EQ(TakeLatched(), std::vector{none}) << "the steps of a frame come before its input";
    Steps(1);
    EXPECT_EQ(TakeLatched(), (std::vector<Latched>{{true, true}})) << "pressed and released in one frame";
    EXPECT_FALSE(Ball().FlickStartedLatched()) << "cleared by the step";

    input->Press();
    harness.SetNextDelta(0.001);
    Steps(1);
    input->Release();
    harness.SetNextDelta(0.001);
    Steps(1);
    EXPECT_TRUE(TakeLatched().empty()) << "frames without a step";
    Steps(1);
    EXPECT_EQ(TakeLatched(), (std::vector<Latched>{{true, true}})) << "carried over and joined";

    input->Press();
    Steps(1);
    TakeLatched();
    harness.SetNextDelta(0.04);
    Steps(1);
    EXPECT_EQ(TakeLatched(), (std::vector<Latched>{{true, false}, none}));

    input->Release();
    Run().Pause(false);
    Steps(1);
    const float progress = Ball().Progress();
    Steps(1);
    EXPECT_EQ(Ball().Progress(), progress);
    Run().Unpause();
    Steps(1);
    EXPECT_EQ(TakeLatched(), (std::vector<Latched>{none, {false, true}, none}));
}

// The stick held right turns the ball across the hill at its own 2 m/s; it first meets the curb
// (6 - 0.25 x 0.6) after about 2.9 s, never passes it, and bounces off it every few steps.
TEST_F(TumbixInputTest, AStickHeldRightRunsTheBallIntoTheCurb) {
    input->ConnectJoypad("Pad");
    input->SetAxis(std::string(engine::AxisHorizontal), 1);
    StartRolling();
    const GameStats& stats = CurrentRunStats::Instance()->Stats();
    int steps = 0;
    while (stats.TotalBounced() == 0 && steps < 500) {
        Steps(1);
        ++steps;
    }
    EXPECT_NEAR(steps * 0.02f, 2.9f, 0.15f);
    EXPECT_NEAR(Ball().Speed(), 2.0f, 0.05f);

    audio->Clear();
    const int before = stats.TotalBounced();
    float farthest = 0;
    for (int step = 0; step < 100; ++step) {
        Steps(1);
        farthest = std::max(farthest, BallTransform().Position().x);
    }
    EXPECT_LE(farthest, 5.85f + 1e-5f);
    const int bounces = stats.TotalBounced() - before;
    EXPECT_GE(bounces, 25);
    const auto posts = audio->Posts(Tumbix::AudioEventObstacleBounce);
    ASSERT_EQ(posts.size(), 2u * static_cast<std::size_t>(bounces));
    EXPECT_EQ(posts[0].Param, engine::AudioParam("BounceObstacleLarge"));
    EXPECT_EQ(posts[1].Action, engine::AudioAction::Play);

    input->SetAxis(std::string(engine::AxisHorizontal), 0);
    Steps(100);
    EXPECT_GT(Ball().Direction().z, 0.99f) << "let go, the ball turns downhill";
}

// Fire gives the full boost, the trigger its share of it, and without a joypad nothing steers
// or boosts: keys alone never do.
TEST_F(TumbixInputTest, TheJoypadBoostsAndSteersOnlyWhenConnected) {
    const struct {
        const char* Name;
        bool Connected;
        bool Fire;
        float Trigger;
        float Boost;
        bool Steered;
    } cases[] = {
        {"no joypad", false, true, 0.4f, 1.0f, false},
        {"fire", true, true, 0, 1.5f, true},
        {"trigger at 0.4", true, false, 0.4f, 1.2f, true},
    };
    bool connected = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Connected && !connected) {
            input->ConnectJoypad("Pad");
            connected = true;
        }
        if (c.Fire) {
            input->PressButton(std::string(engine::ButtonFire));
        } else {
            input->ReleaseButton(std::string(engine::ButtonFire));
        }
        input->SetAxis(std::string(engine::AxisTrigger), c.Trigger);
        input->SetAxis(std::string(engine::AxisHorizontal), 0.5f);
        StartRolling();
        Steps(20);
        EXPECT_FLOAT_EQ(Ball().JoypadSpeedBoost(), c.Boost);
        EXPECT_EQ(BallTransform().Position().x > 0.1f, c.Steered);
    }
}

} // namespace
} // namespace squelbo
