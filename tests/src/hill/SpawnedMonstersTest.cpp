#include "ball/Tumbix.h"
#include "content/HSVColour.h"
#include "content/ObstacleDefinition.h"
#include "hill/HillSpawnAreas.h"
#include "hill/ObstacleSpawnAreaInfinite.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "hill/ObstacleSpawnAreaSimple.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleSpawner.h"
#include "monsters/ObstacleVisuals.h"
#include "run/GameModeController.h"
#include "run/GameModeStateQuest.h"
#include "src/hill/SpawnFixture.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;
using engine::Vector3;

// Hill 1 at a new save (only Creature1A of its creatures is bought, in colours 0, 1 and 2) with
// real pools: the shipped mould templates, their visuals and models, cloned beside the pools'
// object as in a hill scene. The spawn line stays at 13 m.
class SpawnedMonstersTest : public SpawnFixture {
protected:
    SpawnedMonstersTest() {
        ball = &Add<Tumbix>("Ball");
        // Spawning asks the run's rules whether the ball can squash the monster.
        engine::Object& mode = *engine::World::Current().Create("GameMode");
        mode.AddComponent<GameModeController>();
        mode.AddComponent<GameModeStateQuest>();
        harness.RunFrames(1);
        GameModeController::Instance()->ResetForRun();
    }

    // Every pool of the hill's slots (and LoveBug and PowerPlay) holds `size` instances, loaded
    // step by step as the run's loading does, then reset for a run.
    HillObstacles& MakePools(int size) {
        engine::Object& hill = *engine::World::Current().Create("Hill1");
        HillObstacles& made = Add<HillObstacles>("Obstacles", {}, &hill);
        for (const char* mould : {"Creature1A", "Creature1B", "Creature1C", "Creature1D", "Creature1E", "LittleChap",
                                  "LoveBug", "Rascal1", "Trap1", "Native1", "PowerPlay"}) {
            auto pooled = engine::ContentStore::Instance().Load<engine::Template>(std::string("Obstacles/Moulds/") + mould);
            made.ObstacleTemplates.push_back(pooled);
            made.ObstaclePoolInfos.push_back({pooled, size});
        }
        while (!made.Initialised()) {
            made.Initialise();
        }
        made.ResetForRun();
        return made;
    }

    ObstacleSpawnAreaSimple& Simple(const std::string& name, CastId cast, Vector3 position, engine::Object* parent = nullptr) {
        ObstacleSpawnAreaSimple& area =
            Add<ObstacleSpawnAreaSimple>(name, [&cast](ObstacleSpawnAreaSimple& a) { a.Cast = cast; }, parent);
        area.GetTransform().SetPosition(position);
        return area;
    }

    // Rows of Creature1A casts across the band, started as a scene's area is before its reset.
    ObstacleSpawnAreaRandom& Rows(const std::function<void(ObstacleSpawnAreaRandom&)>& fill, engine::Object* parent = nullptr) {
        ObstacleSpawnAreaRandom& area = Add<ObstacleSpawnAreaRandom>("Creatures", {}, parent);
        area.LeftEdge = -6;
        area.RightEdge = 6;
        area.NumberOfSections = 3;
        area.EndDistance = 100;
        fill(area);
        ObstacleSpawner& spawner = Add<ObstacleSpawner>("Spawner", {}, &area.GetObject());
        spawner.Criteria.Type = ObstacleType::Creature;
        spawner.Positions = {Vector3{}};
        area.Spawners.emplace_back(&spawner);
        harness.RunFrames(1);
        area.Initialise();
        return area;
    }

    // Its colour is the definition's at its index, on its own material copies: the body's and
    // the MonsterLove heart's.
    static void ExpectColoured(const ObstacleMould& mould, int colourIndex) {
        EXPECT_EQ(mould.ColourIndex, colourIndex);
        const HSVColour expected = mould.Definition->GetColour(colourIndex);
        EXPECT_EQ(mould.Colour, expected);
        const auto& materials = mould.Visuals()->MaterialsToColour();
        ASSERT_EQ(materials.size(), 2U);
        for (const auto& material : materials) {
            HSVColour shown;
            shown.SetFromHSVMaterial(*material);
            EXPECT_EQ(shown, expected);
        }
    }

    static std::vector<const ObstacleMould*> Registered(const HillObstacles& pools) {
        std::vector<const ObstacleMould*> registered;
        for (const auto& spawned : pools.Spawned()) {
            registered.push_back(spawned.Get());
        }
        return registered;
    }

    Tumbix* ball = nullptr;
};

TEST_F(SpawnedMonstersTest, TheWelcomeRowStandsWhereItsAreasStandInTheirCastsColours) {
    HillObstacles& pools = MakePools(3);
    const struct {
        float X;
        int Colour;
    } row[] = {{-2, 1}, {0, 0}, {2, 2}};
    for (const auto& monster : row) {
        Simple("Welcome", {"Creature1A", monster.Colour}, {monster.X, 0, 6}).ResetForRun();
    }
    const auto registered = Registered(pools);
    ASSERT_EQ(registered.size(), 3U);
    for (std::size_t i = 0; i < registered.size(); ++i) {
        SCOPED_TRACE(i);
        const ObstacleMould& mould = *registered[i];
        EXPECT_EQ(mould.GetObject().Name(), "Creature1A");
        EXPECT_EQ(mould.GetTransform().Position(), (Vector3{row[i].X, 0, 6}));
        EXPECT_EQ(mould.CurrentState, ObstacleMould::State::Offscreen);
        EXPECT_TRUE(mould.GetObject().ActiveInHierarchy());
        ExpectColoured(mould, row[i].Colour);
    }
    EXPECT_EQ(pools.GetPoolSize("Creature1A"), 3);
    log.ExpectNoErrors();
}

TEST_F(SpawnedMonstersTest, ARandomRowPutsOneMonsterInEachSectionOfItsFittedBand) {
    HillObstacles& pools = MakePools(3);
    ObstacleSpawnAreaRandom& area = Rows([](ObstacleSpawnAreaRandom& a) {
        a.StartDistance = 4;
        a.Length = 2;
    });
    area.ResetForRun();
    const auto registered = Registered(pools);
    ASSERT_EQ(registered.size(), 3U);
    const float width = 10.0f / 3; // the band -6..6 fitted to -5..5
    for (std::size_t section = 0; section < registered.size(); ++section) {
        SCOPED_TRACE(section);
        const ObstacleMould& mould = *registered[section];
        const Vector3 position = mould.GetTransform().Position();
        EXPECT_GE(position.x, -5 + width * static_cast<float>(section) - 1e-4f);
        EXPECT_LE(position.x, -5 + width * static_cast<float>(section + 1) + 1e-4f);
        EXPECT_EQ(position.y, 0);
        EXPECT_GE(position.z, 4);
        EXPECT_LE(position.z, 6);
        EXPECT_EQ(mould.GetObject().Name(), "Creature1A") << "the only creature bought at a new save";
        // A bought mould shows the colour it was bought in.
        ASSERT_GE(mould.ColourIndex, 0);
        ASSERT_LE(mould.ColourIndex, 2);
        ExpectColoured(mould, mould.ColourIndex);
    }
    EXPECT_EQ(area.CurrentTriggerPoint(), 6);
    log.ExpectNoErrors();
}

// Each row lies between its trigger point and the row's length below it, a spacing apart, until
// the spawn line.
TEST_F(SpawnedMonstersTest, RowSpacingShowsInTheSpawnedPositions) {
    HillObstacles& pools = MakePools(16);
    const struct {
        float Length;
        int Setting;
        int Spacing;
    } cases[] = {{0, 4, 4}, {0.5f, -1, 1}, {7.9f, -1, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.Length << ", setting " << c.Setting);
        pools.ResetForRun();
        ObstacleSpawnAreaRandom& area = Rows([&c](ObstacleSpawnAreaRandom& a) {
            a.NumberOfSections = 1;
            a.Length = c.Length;
            a.SetDistBetweenSpawns(c.Setting);
        });
        area.ResetForRun();
        for (int step = 0; step < 20; ++step) {
            area.UpdateSpawning();
        }
        const auto registered = Registered(pools);
        const int rows = static_cast<int>(std::ceil(SpawnLine / static_cast<float>(c.Spacing)));
        ASSERT_EQ(static_cast<int>(registered.size()), rows);
        for (int row = 0; row < rows; ++row) {
            const float z = registered[static_cast<std::size_t>(row)]->GetTransform().Position().z;
            EXPECT_GE(z, static_cast<float>(row * c.Spacing)) << "row " << row;
            EXPECT_LE(z, static_cast<float>(row * c.Spacing) + c.Length) << "row " << row;
        }
        area.GetObject().SetActive(false);
    }
    log.ExpectNoErrors();
}

// A run's reset hands every instance back, so pools sized for a run's rows never grow.
TEST_F(SpawnedMonstersTest, PoolsKeepTheirSizesOverRunsOfRows) {
    HillObstacles& pools = MakePools(9);
    ObstacleSpawnAreaRandom& area = Rows([](ObstacleSpawnAreaRandom& a) {
        a.StartDistance = -20;
        a.Length = 3;
        a.SetDistBetweenSpawns(5);
    });
    std::map<std::string, int> sizes;
    for (const char* mould : {"Creature1A", "LittleChap", "LoveBug", "Rascal1", "Trap1", "Native1", "PowerPlay"}) {
        sizes[mould] = pools.GetPoolSize(mould);
        EXPECT_EQ(sizes[mould], 9) << mould;
    }
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        pools.ResetForRun();
        area.ResetForRun();
        EXPECT_EQ(pools.GetUsedInPool("Creature1A"), 3);
        area.UpdateSpawning();
        area.UpdateSpawning();
        EXPECT_EQ(pools.Spawned().size(), 9U);
        EXPECT_EQ(pools.GetUsedInPool("Creature1A"), 9);
        for (const auto& [mould, size] : sizes) {
            EXPECT_EQ(pools.GetPoolSize(mould), size) << mould;
        }
    }
    log.ExpectNoErrors();
}

// Rascals are not bought, so they take the cycled colour; a step without a cast keeps the turn.
TEST_F(SpawnedMonstersTest, AnEndlessAreaCyclesItsColoursAndAMissingCastKeepsTheTurn) {
    Hill1().CreatureSlots.clear();
    const std::vector<CastId> rascals = Hill1().RascalSlots;
    HillObstacles& pools = MakePools(4);
    ObstacleSpawnAreaInfinite& area = Add<ObstacleSpawnAreaInfinite>("Endless", [](ObstacleSpawnAreaInfinite& a) {
        a.MinSpread = 1;
        a.MaxSpread = 2;
        a.Criteria.Monster = true;
        a.Criteria.HillOrder = 1;
        a.Criteria.CycleColours = true;
    });
    area.Initialise();
    area.ResetForRun();
    area.UpdateSpawning();
    Hill1().RascalSlots.clear();
    pools.MakeAllCastsForLevelAvailable();
    const float missedZ = area.NextTriggerPosition().z;
    area.UpdateSpawning();
    EXPECT_EQ(pools.Spawned().size(), 2U);
    EXPECT_EQ(area.NextColourIfCycling(), 2);
    EXPECT_GT(area.NextTriggerPosition().z, missedZ) << "the missed place is passed over";
    Hill1().RascalSlots = rascals;
    pools.MakeAllCastsForLevelAvailable();
    area.UpdateSpawning();
    area.UpdateSpawning();

    const auto registered = Registered(pools);
    ASSERT_EQ(registered.size(), 4U);
    const int colours[] = {0, 1, 2, 0};
    for (std::size_t i = 0; i < registered.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& name = registered[i]->GetObject().Name();
        EXPECT_TRUE(name == "LittleChap" || name == "Rascal1") << name;
        EXPECT_EQ(registered[i]->ColourIndex, colours[i]);
    }
    log.ExpectNoErrors();
}

// MonsterLove's endless area puts a monster every 4 m at the least; standing from the spawn line
// (13 m) to 10 m behind the ball, six of one cast fit, so its reset grows the pools of the casts
// it may pick to six before the roll. LittleChap draws its love bugs in MonsterLove.
TEST_F(SpawnedMonstersTest, AnEndlessAreasResetGrowsItsCastsPoolsToTheMostItCanHaveStanding) {
    SetMode(GameModeType::MonsterLove);
    Hill1().CreatureSlots.clear();
    std::erase_if(Hill1().RascalSlots, [](const CastId& slot) { return slot.MouldName != HillObstacles::LittleChapName; });
    HillObstacles& pools = MakePools(3);
    ObstacleSpawnAreaInfinite& area = Add<ObstacleSpawnAreaInfinite>("Endless", [](ObstacleSpawnAreaInfinite& a) {
        a.MinSpread = 4;
        a.MaxSpread = 4;
        a.Start = SpawnLine; // nothing spawns at the reset itself
        a.Criteria.Monster = true;
        a.Criteria.HillOrder = 1;
    });
    area.Initialise();
    EXPECT_EQ(area.MostStanding(), 6);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        pools.ResetForRun();
        area.ResetForRun();
        const std::map<std::string, int> sizes{{"LoveBug", 6}, {"LittleChap", 3}, {"Native1", 3}, {"Trap1", 3}};
        for (const auto& [mould, size] : sizes) {
            EXPECT_EQ(pools.GetPoolSize(mould), size) << mould;
        }
        // The densest stretch: one every 4 m from 10 m behind the ball up to the spawn line.
        area.TriggerRange(-14, SpawnLine);
        EXPECT_EQ(pools.GetUsedInPool("LoveBug"), 6);
        EXPECT_EQ(pools.GetPoolSize("LoveBug"), 6) << "no love bug made mid-run";
    }
    log.ExpectNoErrors();
}

// A simple area that cannot spawn at its first try is spent for the run; the next run's reset
// re-arms it.
TEST_F(SpawnedMonstersTest, ASimpleAreaThatCannotSpawnIsNotRetriedUntilTheNextRun) {
    const struct {
        const char* Name;
        CastId Cast;
        std::function<void(HillObstacles&, Tumbix&)> Allow;
    } cases[] = {
        {"a power-up before a power play", {"PowerPlay", 0},
         [](HillObstacles&, Tumbix& ball) { ball.PowerPlayActive = true; }},
        {"a cast locked in the shop", {"Creature1B", 0},
         [](HillObstacles& pools, Tumbix&) { pools.MakeAllCastsForLevelAvailable(); }},
    };
    HillObstacles& pools = MakePools(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ball->PowerPlayActive = false;
        pools.ResetForRun();
        ObstacleSpawnAreaSimple& area = Simple("Single", c.Cast, {1, 0, 5});
        area.Initialise();
        area.ResetForRun();
        EXPECT_TRUE(area.Spawned());
        c.Allow(pools, *ball);
        area.UpdateSpawning();
        EXPECT_TRUE(pools.Spawned().empty());

        area.ResetForRun();
        ASSERT_EQ(pools.Spawned().size(), 1U);
        const ObstacleMould& mould = *pools.Spawned()[0].Get();
        EXPECT_EQ(mould.GetObject().Name(), c.Cast.MouldName);
        EXPECT_EQ(mould.GetTransform().Position(), (Vector3{1, 0, 5}));
        area.GetObject().SetActive(false);
    }
    log.ExpectNoErrors();
}

// The welcome row, rows of creatures and an endless area of the other kinds, reset through the
// hill's areas and stepped: the same seed lays the same hill.
TEST_F(SpawnedMonstersTest, ASeededRunSpawnsTheSameMonstersInTheSamePlacesTwice) {
    HillObstacles& pools = MakePools(12);
    HillSpawnAreas& spawnAreas = Add<HillSpawnAreas>("Spawns");
    engine::Object& quest = *engine::World::Current().Create("Quest", &spawnAreas.GetObject());
    engine::World::Current().Create("MonsterLove", &spawnAreas.GetObject());
    Simple("Welcome", {"Creature1A", 1}, {-2, 0, 6}, &quest);
    Rows(
        [](ObstacleSpawnAreaRandom& a) {
            a.StartDistance = 8;
            a.Length = 3;
        },
        &quest);
    Add<ObstacleSpawnAreaInfinite>(
        "Others",
        [](ObstacleSpawnAreaInfinite& a) {
            a.MinSpread = 1;
            a.MaxSpread = 3;
            a.Criteria.HillOrder = 1;
        },
        &quest);
    harness.RunFrames(1);
    while (!spawnAreas.Initialised()) {
        spawnAreas.Initialise();
    }

    using Placed = std::tuple<std::string, Vector3, int>;
    const auto run = [&](std::uint64_t seed) {
        engine::Random::Seed(seed);
        pools.ResetForRun();
        spawnAreas.ResetForRun();
        for (int step = 0; step < 10; ++step) {
            for (const auto& area : spawnAreas.SpawnAreas(GameModeType::Quest)) {
                area->UpdateSpawning();
            }
        }
        std::vector<Placed> placed;
        for (const ObstacleMould* mould : Registered(pools)) {
            placed.emplace_back(mould->GetObject().Name(), mould->GetTransform().Position(), mould->ColourIndex);
        }
        return placed;
    };
    const std::vector<Placed> first = run(7);
    EXPECT_GE(first.size(), 5U) << "the welcome monster, a row of 3 and some others";
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
