/*
 * Drives the launcher by hand from launch to landing. Launch fixes the spawn point, starts the
 * clip and takes one power play from the hill's record; UpdateAfterLaunch is then polled once a
 * frame until it returns false, by which time the pill is among the hill's spawned obstacles and
 * the launcher is inactive. The tests follow that path for the landing place, the flight's length,
 * the tint and a missing clip.
 */
#include "src/monsters/MonsterFixture.h"

#include "ball/PowerPlayLauncher.h"
#include "data/HillData.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Vector3;
using test::MonsterFixture;

// Hill 1's monster pools with their "PowerPlay" pool, and the hill scene's launcher: inactive,
// with the shipped one-second "Launch" clip and a pill renderer under it.
class PowerPlayLauncherTest : public MonsterFixture {
protected:
    PowerPlayLauncherTest() : hill(MakeHill({MakeMould("Creature1A")})) {
        const auto clip = engine::ContentStore::Instance().Load<engine::AnimationClip>("Ball/PowerUps/Clips/Launch");
        harness.Build("PowerPlayLauncher", [&](engine::Object& root) {
            launcher = root.AddComponent<PowerPlayLauncher>().Get();
            engine::Animation* animation = root.AddComponent<engine::Animation>().Get();
            animation->Clips = {clip};
            animation->DefaultClip = clip;
            engine::Object* pill = engine::World::Current().CreateInert("Pill", &root);
            pill->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshPrimitives::Get("quad"));
            pill->AddComponent<engine::MeshRenderer>();
            // Starting inactive lets the tests see that Launch is what activates the launcher, and
            // that tinting alone does not.
            root.SetActive(false);
        });
        _launched = PowerPlayLauncher::PowerPlayLaunched.SubscribeScoped([this] { ++launches; });
        Record().PowerPlaysRemaining = 1;
    }

    static HillData& Record() { return *CurrentHill::Instance()->ProgressData(); }
    engine::Animation& Clip() const { return *launcher->GetComponent<engine::Animation>(); }

    // Frames of updates after a launch until the pill is down; each spawned pill is counted.
    int UpdatesUntilLanded() {
        // Starts at one because the call that returns false is an update too: a pill that lands on
        // the first call gives 1, and one that flies for 49 frames gives 50. The cap of 100 ends
        // the loop if the pill never lands.
        int updates = 1;
        while (launcher->UpdateAfterLaunch() && updates < 100) {
            harness.RunFrames(1);
            ++updates;
        }
        return updates;
    }

    int SpawnedPills() const {
        int pills = 0;
        for (const auto& spawned : hill.Spawned()) {
            // An entry may be empty, so it is tested before its name is read; the name tells pills
            // from the creatures in the same list.
            pills += spawned && spawned->GetObject().Name() == "PowerPlay" ? 1 : 0;
        }
        return pills;
    }

    HillObstacles& hill;
    PowerPlayLauncher* launcher = nullptr;
    int launches = 0;

private:
    // Declared last, so it is destroyed first and the handler is disconnected before the counter
    // it increments goes away.
    engine::ScopedConnection _launched;
};

TEST_F(PowerPlayLauncherTest, ThePillLandsAheadOfTheBallAndInsideTheHillsEdges) {
    // The pill lands on the ground at least 3 m ahead, with x held within 4 m of the centre: a
    // ball at x 5.5 gives 4. Speed moves it further: at 5 m/s it lands 10 m ahead, at z 20, while
    // at 1 m/s the 3 m minimum still holds, at z 13.
    const struct {
        Vector3 Ball;
        Vector3 Velocity;
        Vector3 Spawn;
    } cases[] = {
        {{0, 0.25f, 10}, {0, 0, 0}, {0, 0, 13}},
        {{5.5f, 0.25f, 10}, {0, 0, 0}, {4, 0, 13}},
        {{-5.5f, 0.25f, 10}, {-1, 0, 1}, {-4, 0, 13}},
        {{0, 0.25f, 10}, {0, 0, 5}, {0, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spawn.z);
        PlaceBall(c.Ball);
        Ball().SetVelocity(c.Velocity);
        launcher->Launch();
        EXPECT_EQ(launcher->SpawnPoint(), c.Spawn);
        EXPECT_EQ(launcher->GetTransform().Position(), c.Spawn);
        UpdatesUntilLanded();
    }
}

TEST_F(PowerPlayLauncherTest, ALaunchFliesForItsClipThenSpawnsExactlyOnePillAndGoesAway) {
    launcher->Launch();
    EXPECT_TRUE(launcher->GetObject().ActiveSelf());
    EXPECT_TRUE(Clip().IsPlaying(PowerPlayLauncher::PowerPlayLaunchAnim));
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(Ball().PowerPlayActive);
    EXPECT_EQ(Record().PowerPlaysRemaining, 0);
    // Asked in the launch frame, it is still flying.
    EXPECT_TRUE(launcher->UpdateAfterLaunch());
    EXPECT_EQ(SpawnedPills(), 0);

    // The one-second clip takes about 50 frames of 0.02 s.
    EXPECT_NEAR(UpdatesUntilLanded(), 50, 2);
    EXPECT_EQ(SpawnedPills(), 1);
    EXPECT_FALSE(launcher->GetObject().ActiveSelf());
    // The newest obstacle is read from the end of the list, so this relies on spawning appending
    // to it.
    const ObstacleMould* pill = hill.Spawned().back().Get();
    EXPECT_EQ(pill->GetTransform().Position(), launcher->SpawnPoint());

    // With none left the launch still flies and lands, and says so.
    launcher->Launch();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Using up non existent powerplay"));
    EXPECT_EQ(Record().PowerPlaysRemaining, 0);
    UpdatesUntilLanded();
    EXPECT_EQ(SpawnedPills(), 2);
    EXPECT_EQ(launches, 2);
}

TEST_F(PowerPlayLauncherTest, TintingInTheHillsPowerPlayColourDoesNotStartTheFlight) {
    Hill().PowerPlayColour = {120, 1, 1};
    launcher->SetColoursToMatchHil();
    EXPECT_FALSE(launcher->GetObject().ActiveSelf());
    EXPECT_FALSE(Clip().IsPlaying());
    EXPECT_TRUE(Clip().PlayAutomatically);
    // The true argument includes inactive objects, needed because the launcher has not been
    // launched yet.
    engine::Renderer* pill = launcher->GetObject().GetComponentInChildren<engine::Renderer>(true);
    EXPECT_EQ(pill->Material()->GetFloat("_HueShift"), 120);
    launcher->Launch();
    EXPECT_TRUE(Clip().IsPlaying(PowerPlayLauncher::PowerPlayLaunchAnim));
}

// Without its clip the launcher is said to lack it and lands at once.
TEST_F(PowerPlayLauncherTest, ALauncherWithoutItsClipSpawnsOnTheFirstUpdate) {
    Clip().Clips.clear();
    Clip().DefaultClip = nullptr;
    engine::World::Current().Destroy(&Clip());
    harness.RunFrames(1);
    launcher->Launch();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PowerPlayLauncher on PowerPlayLauncher has no clip Launch"));
    EXPECT_FALSE(launcher->UpdateAfterLaunch());
    EXPECT_EQ(SpawnedPills(), 1);
    EXPECT_FALSE(launcher->GetObject().ActiveSelf());
}

} // namespace
} // namespace squelbo
