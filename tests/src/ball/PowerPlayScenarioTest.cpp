// A power play in a first run on hill 1, headless from the first scene with the shipped content:
// the launcher drops a pill ahead of the ball rolling straight down, and the ball squashing it
// lights the flame.
#include "src/shell/FlowFixture.h"

#include "ball/PowerPlayLauncher.h"
#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "ball/TumbixFlame.h"
#include "content/HillDefinition.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "run/CurrentRunStats.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace squelbo::test {
namespace {

using RunState = InGameController::State;

class PowerPlayScenarioTest : public FlowFixture {
protected:
    static Tumbix& Ball() { return *Tumbix::Instance(); }
    static PowerUpManager& PowerUps() { return *Ball().PowerUps(); }

    static PowerPlayLauncher& Launcher() {
        engine::Object* run = engine::World::Current().Find("InGame");
        EXPECT_NE(run, nullptr);
        engine::Object* launcher = run->FindDescendant("PowerPlayLauncher");
        EXPECT_NE(launcher, nullptr);
        return *launcher->GetComponent<PowerPlayLauncher>();
    }

    static int PillsSpawned() {
        int pills = 0;
        for (const engine::Ref<ObstacleMould>& mould : HillObstacles::Instance()->Spawned()) {
            pills += mould && mould->GetObject().Name() == "PowerPlay" ? 1 : 0;
        }
        return pills;
    }
};

TEST_F(PowerPlayScenarioTest, APowerPlayLandsAheadOfTheBallWhichSquashesItAndBurnsForEightSeconds) {
    ReachRun();
    ASSERT_TRUE(harness.RunUntil([] { return InGameController::Instance()->CurrentState() == RunState::RollingTop; }, 300));
    // Only the flame may come out of this pill.
    for (const auto index : {PowerUpManager::BoostIndex, PowerUpManager::ShrinkIndex, PowerUpManager::SplatIndex}) {
        PowerUps().SetAvailable(index, false);
    }
    ASSERT_TRUE(harness.RunUntil([] { return Ball().Progress() > 8; }, 600)) << "past the welcome row";
    Hill().PowerPlaysRemaining = 1;
    int launched = 0;
    int flames = 0;
    engine::ScopedConnection launches = PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([&launched] { ++launched; });
    engine::ScopedConnection lit = PowerUpManager::FlameOnHandler.SubscribeScoped([&flames] { ++flames; });

    PowerPlayLauncher& launcher = Launcher();
    launcher.SetColoursToMatchHil();
    const float hue = CurrentHill::Instance()->Definition()->PowerPlayColour.Hue;
    EXPECT_EQ(launcher.GetObject().GetComponentInChildren<engine::Renderer>(true)->Material()->GetFloat("_HueShift"), hue);
    const engine::Vector3 ballAtLaunch = Ball().GetTransform().Position();
    launcher.Launch();
    EXPECT_TRUE(launcher.GetComponent<engine::Animation>()->IsPlaying(PowerPlayLauncher::PowerPlayLaunchAnim));
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(Hill().PowerPlaysRemaining, 0);
    EXPECT_TRUE(Ball().PowerPlayActive);
    EXPECT_GE(launcher.SpawnPoint().z, ballAtLaunch.z + 3);
    EXPECT_LE(std::fabs(launcher.SpawnPoint().x), 4);

    int frames = 0;
    while (launcher.UpdateAfterLaunch()) {
        EXPECT_EQ(PillsSpawned(), 0);
        harness.RunFrames(1);
        ASSERT_LT(++frames, 60);
    }
    // One second of flight at 30 frames a second.
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_EQ(PillsSpawned(), 1);
    EXPECT_FALSE(launcher.GetObject().ActiveSelf());

    ASSERT_TRUE(harness.RunUntil([] { return PowerUps().FlameIsOn; }, 300)) << "the ball meets the pill";
    const double litAt = engine::Time::Now();
    EXPECT_EQ(flames, 1);
    EXPECT_EQ(CurrentRunStats::Instance()->Stats().PowerUpsCollected, 1);
    const engine::Ref<engine::Object> flame = PowerUps().FlameInstance;
    ASSERT_TRUE(flame);
    EXPECT_NE(flame->GetComponent<TumbixFlame>(), nullptr);

    ASSERT_TRUE(harness.RunUntil([] { return !PowerUps().FlameIsOn; }, 400));
    EXPECT_NEAR(engine::Time::Now() - litAt, 8.01, 0.05);
    harness.RunFrames(1);
    EXPECT_FALSE(flame);
    EXPECT_EQ(flames, 1);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
