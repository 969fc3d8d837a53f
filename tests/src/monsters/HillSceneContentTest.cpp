// The shipped hill scenes' monsters checked against what their pools and spawn areas rely on,
// so a content edit that breaks one fails here rather than as a missing or stray monster in play.
#include "src/content/HillFixture.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "hill/HillSpawnAreas.h"
#include "hill/ObstacleSpawnAreaInfinite.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "hill/ObstacleSpawnAreaSimple.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleSpawner.h"
#include "src/ShippedGame.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace squelbo::test {
namespace {

using engine::LogLevel;

class HillSceneContentTest : public ::testing::Test {
protected:
    HillSceneContentTest() : harness(ShippedGameConfig()) {
        hills = MakeHillDatabase(harness);
        harness.Build("ObstacleDatabase", [&](engine::Object& root) { obstacles = root.AddComponent<ObstacleDatabase>().Get(); });
    }

    // The hill's scene root, loaded as a run loads it, in place of the one loaded before.
    engine::Object* LoadHill(int hill) {
        if (loaded != nullptr) {
            engine::World::Current().Destroy(loaded);
            harness.RunFrames(1);
        }
        const std::string name = "hill" + std::to_string(hill);
        EXPECT_TRUE(harness.LoadScene(name).IsDone()) << name;
        loaded = engine::World::Current().Find("Hill" + std::to_string(hill));
        return loaded;
    }

    static std::string MouldOf(const std::shared_ptr<engine::Template>& mouldTemplate) {
        const std::string path(mouldTemplate->Path());
        return path.substr(path.find_last_of('/') + 1);
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
    HillDatabase* hills = nullptr;
    ObstacleDatabase* obstacles = nullptr;
    engine::Object* loaded = nullptr;
};

TEST_F(HillSceneContentTest, EveryHillPoolsItsSlotsBeforeItsAreasSpawnThem) {
    for (int h = 1; h <= 5; ++h) {
        SCOPED_TRACE("hill " + std::to_string(h));
        const HillDefinition& hill = *hills->GetDefintionFromIndex(h - 1);
        engine::Object* root = LoadHill(h);
        ASSERT_NE(root, nullptr);
        // Pools go under the parent of the pools' object, so that object is a child of the root;
        // and the pools reset before the areas that take from them.
        EXPECT_EQ(root->GetComponent<HillObstacles>(), nullptr);
        int obstaclesAt = -1;
        int spawnsAt = -1;
        for (int i = 0; i < static_cast<int>(root->Children().size()); ++i) {
            const engine::Object& child = *root->Children()[static_cast<std::size_t>(i)];
            obstaclesAt = child.GetComponent<HillObstacles>() != nullptr ? i : obstaclesAt;
            spawnsAt = child.GetComponent<HillSpawnAreas>() != nullptr ? i : spawnsAt;
        }
        ASSERT_GE(obstaclesAt, 0);
        ASSERT_GT(spawnsAt, obstaclesAt);
        const HillObstacles& pools = *root->Children()[static_cast<std::size_t>(obstaclesAt)]->GetComponent<HillObstacles>();

        std::set<std::string> templates;
        for (const auto& mouldTemplate : pools.ObstacleTemplates) {
            ASSERT_NE(mouldTemplate, nullptr);
            templates.insert(MouldOf(mouldTemplate));
        }
        std::set<std::string> needed{"PowerPlay"};
        for (const CastId& slot : hill.CreatureSlots) {
            needed.insert(slot.MouldName);
        }
        for (const CastId& slot : hill.RascalSlots) {
            needed.insert(slot.MouldName);
            needed.insert(slot.MouldName == HillObstacles::LittleChapName ? std::string(HillObstacles::LoveBugName) : slot.MouldName);
            const ObstacleDefinition* rascal = obstacles->GetDefitnion(slot.MouldName);
            ASSERT_NE(rascal, nullptr) << slot.MouldName;
            if (!rascal->CanBePurchased) {
                EXPECT_EQ(slot.ColourIndex, 0) << slot.MouldName;
                EXPECT_EQ(rascal->Colours.size(), 3u) << slot.MouldName;
            }
        }
        needed.insert(hill.TrapSlots.begin(), hill.TrapSlots.end());
        needed.insert(hill.NativeSlots.begin(), hill.NativeSlots.end());
        EXPECT_EQ(templates, needed);
        for (const std::string& mould : needed) {
            const ObstacleDefinition* definition = obstacles->GetDefitnion(mould);
            ASSERT_NE(definition, nullptr) << mould;
            if (definition->Type == ObstacleType::Creature || definition->Type == ObstacleType::Rascal) {
                EXPECT_LE(definition->Colours.size(), 3u) << mould;
            }
        }
        EXPECT_GE(hill.RascalColours.size(), 3u);
        for (const ObstaclePoolInfo& info : pools.ObstaclePoolInfos) {
            ASSERT_NE(info.Template, nullptr);
            EXPECT_TRUE(templates.contains(MouldOf(info.Template)));
            EXPECT_GT(info.PoolSize, 0) << MouldOf(info.Template);
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(HillSceneContentTest, EveryAreaSpawnsInsideTheHillFromBothModesParents) {
    for (int h = 1; h <= 5; ++h) {
        SCOPED_TRACE("hill " + std::to_string(h));
        const HillDefinition& hill = *hills->GetDefintionFromIndex(h - 1);
        engine::Object* root = LoadHill(h);
        ASSERT_NE(root, nullptr);
        // The power-play launcher lands its pill 2 m inside each edge.
        EXPECT_GE(hill.HillHalfWidth, 2.0f);
        const engine::Object& spawns = root->GetComponentInChildren<HillSpawnAreas>(true)->GetObject();
        for (const char* mode : {"Quest", "MonsterLove"}) {
            const auto parent = std::find_if(spawns.Children().begin(), spawns.Children().end(),
                                             [mode](const engine::Object* child) { return child->Name() == mode; });
            ASSERT_NE(parent, spawns.Children().end()) << mode;
            EXPECT_TRUE((*parent)->ActiveSelf()) << mode;
        }
        for (const ObstacleSpawnAreaSimple* area : spawns.GetComponentsInChildren<ObstacleSpawnAreaSimple>(true)) {
            EXPECT_NE(obstacles->GetDefitnion(area->Cast.MouldName), nullptr) << area->GetObject().Name();
        }
        int pillAreas = 0;
        for (const ObstacleSpawnAreaRandom* area : spawns.GetComponentsInChildren<ObstacleSpawnAreaRandom>(true)) {
            const std::string& name = area->GetObject().Name();
            const ObstacleSpawner* spawner = area->GetObject().GetComponentInChildren<ObstacleSpawner>(true);
            pillAreas += spawner != nullptr && spawner->Criteria.Type == ObstacleType::PowerUp ? 1 : 0;
            EXPECT_GE(area->NumberOfSections, 1) << name;
            EXPECT_GE(area->LeftEdge, -(hill.HillHalfWidth - 1)) << name;
            EXPECT_LE(area->RightEdge, hill.HillHalfWidth - 1) << name;
            EXPECT_FALSE(area->Spawners.empty()) << name;
        }
        // Once a power play is launched the quest run places pills too.
        EXPECT_EQ(pillAreas, 1);
        for (const ObstacleSpawnAreaInfinite* area : spawns.GetComponentsInChildren<ObstacleSpawnAreaInfinite>(true)) {
            const std::string& name = area->GetObject().Name();
            EXPECT_GT(area->MinSpread, 0) << name;
            EXPECT_LE(area->MinSpread, area->MaxSpread) << name;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo::test
