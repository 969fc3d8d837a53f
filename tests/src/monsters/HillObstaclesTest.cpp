/*
 * Checks how HillObstacles builds its pools from moulds and definitions, hands out instances and
 * takes them back. The first tests cover pool sizes, growth and the stepwise loading, later ones
 * the content errors that leave a mould without a pool. The rest spawn moulds at chosen positions
 * and check which ones the screen queries, the splat ray and the smart bomb pick. CanSpawn on a
 * mould and the Spawned list are read as two views of the same fact: a mould that can spawn again
 * has left the list.
 */
#include "src/monsters/MonsterFixture.h"

#include "content/HillDefinition.h"
#include "data/SaveData.h"

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::Vector3;
using RunState = InGameController::State;

class HillObstaclesTest : public MonsterFixture {
protected:
    static ObstaclePoolInfo Size(const std::shared_ptr<engine::Template>& pooled, int size) { return {pooled, size}; }
};

TEST_F(HillObstaclesTest, WithoutPoolInfoAMouldGetsOneInstanceAndGrowsByOneForGood) {
    // Three slots share one mould name and differ in colour index. Pools are keyed by name, so
    // they add up to one pool.
    SlotsAre({{"Creature1A", 0}, {"Creature1A", 1}, {"Creature1A", 2}});
    HillObstacles& hill = MakeHill({MakeMould("Creature1A"), MakeMould("PowerPlay")});
    EXPECT_EQ(hill.GetPoolSize("Creature1A"), 1) << "one pool serves every colour";
    EXPECT_EQ(hill.GetPoolSize("PowerPlay"), 1);

    ObstacleMould& first = SpawnSeen(hill, "Creature1A", {0, 0, 5});
    // The single instance is already out, so this spawn has to add one: size and used count both
    // become 2.
    ObstacleMould& second = SpawnSeen(hill, "Creature1A", {2, 0, 5});
    EXPECT_NE(&first, &second);
    EXPECT_EQ(hill.GetPoolSize("Creature1A"), 2);
    EXPECT_EQ(hill.GetUsedInPool("Creature1A"), 2);
    EXPECT_EQ(second.GetObject().Name(), "Creature1A") << "clones keep the template's name";
    EXPECT_EQ(second.GetObject().Parent(), hill.GetObject().Parent()) << "clones live beside the pools";

    // A reset returns the instances but keeps the pool at its grown size: 2 in the pool, 0 in use.
    hill.ResetForRun();
    EXPECT_TRUE(hill.Spawned().empty());
    EXPECT_EQ(hill.GetPoolSize("Creature1A"), 2);
    EXPECT_EQ(hill.GetUsedInPool("Creature1A"), 0);
    log.ExpectNoErrors();
}

TEST_F(HillObstaclesTest, LittleChapBringsALoveBugPoolOfItsSizeThatMonsterLoveDrawsFrom) {
    SlotsAre({}, {{"LittleChap", 0}});
    const auto chap = MakeMould("LittleChap");
    // Only LittleChap has pool info. LoveBug has none and would get size 1 by the default rule, so
    // its 3 is taken from LittleChap.
    HillObstacles& hill = MakeHill({chap, MakeMould("LoveBug"), MakeMould("PowerPlay")}, {Size(chap, 3)});
    EXPECT_EQ(hill.GetPoolSize("LittleChap"), 3);
    EXPECT_EQ(hill.GetPoolSize("LoveBug"), 3);

    EXPECT_EQ(hill.GetObstacleFromPool("LittleChap")->GetObject().Name(), "LittleChap");
    // The mode is looked at on each request and not when the pools are built, so the same name now
    // yields the other mould.
    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    EXPECT_EQ(hill.GetObstacleFromPool("LittleChap")->GetObject().Name(), "LoveBug");
}

TEST_F(HillObstaclesTest, LoadingTakesFiveStepsEvenWithNoSlots) {
    SlotsAre({});
    HillObstacles* made = nullptr;
    harness.Build("Hill", [&](engine::Object& root) {
        made = engine::World::Current().CreateInert("Obstacles", &root)->AddComponent<HillObstacles>().Get();
    });
    // Initialise does one step per call and reports completion only after the fifth, even with
    // nothing to load. Callers must keep calling it until Initialised is true.
    for (int step = 1; step <= 4; ++step) {
        made->Initialise();
        EXPECT_FALSE(made->Initialised()) << "step " << step;
    }
    made->Initialise();
    EXPECT_TRUE(made->Initialised());
    // PowerPlay is wanted whatever the slots say; with no template for it the error is logged and
    // loading still completes.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to load obstacle PowerPlay, that has not had template loaded"));
    // A call after completion leaves the component initialised.
    made->Initialise();
    EXPECT_TRUE(made->Initialised());
}

TEST_F(HillObstaclesTest, TheRunsEndStatesUnspawnEveryMonsterButLandedDoesNot) {
    struct Case {
        RunState State;
        bool Unspawns;
    };
    const Case cases[] = {{RunState::Flying, true},
                          {RunState::ShowingResults, true},
                          {RunState::ShowingResultsGameOver, true},
                          {RunState::Landed, false},
                          {RunState::RollingApproach, false}};
    HillObstacles& hill = MakeHill({MakeMould("Creature1A")}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(InGameController::StateName(c.State));
        ObstacleMould& mould = SpawnSeen(hill, "Creature1A", {0, 0, 5});
        // Raises the event directly, so the pools' reaction is tested without driving a run into
        // each state.
        InGameController::StateChanged.Raise(c.State);
        EXPECT_EQ(mould.CanSpawn(), c.Unspawns);
        EXPECT_EQ(hill.Spawned().empty(), c.Unspawns);
        // In the Landed and RollingApproach cases the mould is still out; clearing it lets the
        // next case start with an empty list.
        hill.UnspawnAllObstacles();
    }
}

// A mould that cannot be set up is not pooled: no clone would survive its first spawn.
TEST_F(HillObstaclesTest, AMouldWithoutDefinitionOrVisualsIsNeverPooled) {
    struct Case {
        const char* Name;
        std::string Mould;
        std::shared_ptr<engine::Template> Look;
        const char* Error;
    };
    // Each case breaks one thing and keeps the rest usable: Nobody has proper visuals but no
    // definition, while the Creature1A cases have a definition and faulty visuals.
    const std::vector<Case> cases = {
        {"no definition", "Nobody", visuals, "Defintion not found for Obstacle Nobody"},
        {"no visuals template", "Creature1A", nullptr, "VisualsTemplate is missing from Obstacle Creature1A"},
        {"visuals without ObstacleVisuals", "Creature1A", model, "does not have an ObjectVisuals component on object Creature1A"},
        {"visuals without a model", "Creature1A", MakeVisuals<ObstacleVisuals>("MonsterTests/NoModel", false),
         "Model is missing from ObstacleVisuals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HillObstacles& hill = MakeHill({MakeMould(c.Mould, c.Look)}, {});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Error));
        EXPECT_EQ(hill.GetPoolSize(c.Mould), 0);
        // Taken after the hill is built, so the later comparison counts just what the two requests
        // add.
        const std::size_t objects = engine::World::Current().ObjectCount();
        log.Clear();
        EXPECT_EQ(hill.GetObstacleFromPool(c.Mould), nullptr);
        // The second request also returns null but stays silent, which is why the error count
        // below is 1 and not 2.
        EXPECT_EQ(hill.GetObstacleFromPool(c.Mould), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 c.Mould + " requested from pool but template " + c.Mould + " was not loaded"));
        EXPECT_EQ(engine::World::Current().ObjectCount(), objects) << "no clone per request";
        // Destroys the hill and its pools together, as the pools live beside it under the same
        // parent. The log is cleared so that the next case is judged by its own errors.
        engine::World::Current().Destroy(hill.GetObject().Parent());
        Steps(1);
        log.Clear();
    }
}

TEST_F(HillObstaclesTest, BadPoolContentLogsAndMakesNoPool) {
    engine::ContentStore::Instance().AddTemplate("MonsterTests/Bare", [](engine::Object& root) { root.SetName("Creature1B"); });
    const auto creature = MakeMould("Creature1A");
    // Two kinds of bad content: a template that is named like a creature but has no ObstacleMould,
    // and a pool size below zero. The first gets no pool, the second an empty one.
    HillObstacles& hill = MakeHill({creature, engine::ContentStore::Instance().Load<engine::Template>("MonsterTests/Bare")},
                                   {Size(creature, -2)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no ObstacleMould"));
    EXPECT_FALSE(hill.PoolExisits("Creature1B"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_PoolSize -2"));
    EXPECT_EQ(hill.GetPoolSize("Creature1A"), 0);
    EXPECT_NE(hill.GetObstacleFromPool("Creature1A"), nullptr) << "an empty pool grows on first use";
    log.Clear();
    // Unlike the empty pool, which grows, a name that was never added returns null with its own
    // error text.
    EXPECT_EQ(hill.GetObstacleFromPool("Unknown"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown requested from pool but source pool Unknown was never added"));
}

TEST_F(HillObstaclesTest, OnlyMonstersInFrontOfTheCameraLieOnTheScreen) {
    engine::Camera* camera = nullptr;
    harness.Build("Camera", [&camera](engine::Object& root) {
        camera = root.AddComponent<engine::Camera>().Get();
        camera->SetMain(true);
    });
    camera->GetTransform().SetPosition({0, 0, 0});
    // 50 is far beyond what the ball can squash; the value is lowered to 0.5 at the end of the
    // test.
    Definition("Creature1A").Size = 50;
    HillObstacles& hill = MakeHill({MakeMould("Creature1A")}, {});
    const engine::Rect pixels = camera->PixelRect();
    // Screen y grows upwards, so the upper half starts at half the height.
    const engine::Rect upperHalf(0, std::floor(pixels.height / 2), pixels.width, std::floor(pixels.height / 2));
    // Below and behind the camera: mirrored, it projects into the upper half, so only the
    // behind-the-camera test keeps it off the screen.
    ObstacleMould& behind = SpawnSeen(hill, "Creature1A", {0, -1, -5});
    const engine::Vector3 mirrored = camera->WorldToScreenPoint(behind.GetTransform().Position());
    // Checks the premise: if the mirrored point fell outside the rectangle, the null results below
    // would prove nothing.
    ASSERT_TRUE(upperHalf.Contains({mirrored.x, mirrored.y})) << mirrored.x << ", " << mirrored.y;
    EXPECT_EQ(hill.GetSpawnedObstacleOnScreen_TooBigToSquash(upperHalf), nullptr);
    EXPECT_EQ(hill.GetSpawnedObstacleOnScreen(ObstacleType::Creature, upperHalf), nullptr);

    ObstacleMould& ahead = SpawnSeen(hill, "Creature1A", {0, 1, 10});
    EXPECT_EQ(hill.GetSpawnedObstacleOnScreen_TooBigToSquash(upperHalf), &ahead);
    EXPECT_EQ(hill.GetSpawnedObstacleOnScreen(ObstacleType::Creature, upperHalf), &ahead);
    EXPECT_EQ(hill.GetSpawnedObstacleOnScreen(ObstacleType::Trap, upperHalf), nullptr);
    // Size is read at the time of the query, so changing the definition alters the answer for a
    // mould that is already spawned.
    Definition("Creature1A").Size = 0.5f;
    EXPECT_EQ(hill.GetSpawnedObstacleOnScreen_TooBigToSquash(upperHalf), nullptr) << "the ball can squash it";
}

TEST_F(HillObstaclesTest, TheSplatFingerSquashesWhatItsRayTouches) {
    HillObstacles& hill = MakeHill({MakeMould("Creature1A")}, {Size(MakeMould("Creature1A"), 0)});
    ObstacleMould& left = SpawnSeen(hill, "Creature1A", {-3, 0, 5});
    ObstacleMould& right = SpawnSeen(hill, "Creature1A", {3, 0, 5});
    Steps(1);
    // Straight down at x = 0, midway between the moulds at -3 and 3, so it touches neither; the
    // second ray at x = 3 hits the right one.
    const engine::Ray miss{{0, 10, 5}, {0, -1, 0}};
    EXPECT_FALSE(hill.SquashObstaclesWithRay(miss));
    EXPECT_EQ(hill.Spawned().size(), 2u);

    const engine::Ray down{{3, 10, 5}, {0, -1, 0}};
    EXPECT_TRUE(hill.SquashObstaclesWithRay(down));
    EXPECT_TRUE(right.CanSpawn());
    EXPECT_FALSE(left.CanSpawn());
    ASSERT_EQ(hill.Spawned().size(), 1u);
    EXPECT_EQ(hill.Spawned()[0].Get(), &left);
}

TEST_F(HillObstaclesTest, ASmartBombInsideARaySquashLeavesTheRaysVictimsToIt) {
    // Makes the creatures ones the ball cannot squash, which is what the smart bomb goes for.
    Definition("Creature1A").Squashable = false;
    HillObstacles& hill = MakeHill({MakeMould<RecordingParticles>("Creature1A", visuals)}, {});
    std::vector<ObstacleMould*> spawned;
    for (float x : {0.0f, 0.2f, 5.0f}) {
        spawned.push_back(&SpawnSeen(hill, "Creature1A", {x, 0, 5}));
        spawned.back()->GetObject().SetName(x < 1 ? (x == 0 ? "A" : "B") : "C");
    }
    Steps(1);
    bool bombed = false;
    RecordingParticles::OnSplat() = [&hill, &bombed] {
        // The bomb goes off on the first splat only. Without the flag, the splats it causes would
        // set it off again from inside itself.
        if (!std::exchange(bombed, true)) {
            hill.SquashEveryObstacleOnScreen();
        }
    };
    RecordingParticles::Heard().clear();
    EXPECT_TRUE(hill.SquashObstaclesWithRay({{0.1f, 10, 5}, {0, -1, 0}}));
    // The ray at x = 0.1 touches A at 0 and B at 0.2. Splatting A sets off the bomb, which takes C
    // but leaves B, already claimed by the ray. B follows when the ray continues, so each mould is
    // heard once.
    EXPECT_EQ(RecordingParticles::Heard(), (std::vector<std::string>{"Splat A", "Splat C", "Splat B"}));
    EXPECT_TRUE(hill.Spawned().empty());
}

TEST_F(HillObstaclesTest, TheSmartBombSquashesOnlyWhatTheBallCannot) {
    Definition("Creature1A").Size = 0.5f;
    Definition("Trap1").Size = 50;
    HillObstacles& hill = MakeHill({MakeMould("Creature1A"), MakeMould("Trap1")}, {});
    ObstacleMould& small = SpawnSeen(hill, "Creature1A", {0, 0, 5});
    // At z = 300 and not asked to be seen, so its squashing shows that the bomb goes by size and
    // not by visibility.
    ObstacleMould& big = SpawnSeen(hill, "Trap1", {0, 0, 300}, false);
    hill.SquashEveryObstacleOnScreen();
    EXPECT_FALSE(small.CanSpawn());
    EXPECT_TRUE(big.CanSpawn()) << "on screen or not";
    ASSERT_EQ(hill.Spawned().size(), 1u);
}

} // namespace
} // namespace squelbo::test
