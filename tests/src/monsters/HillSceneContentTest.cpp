// The shipped hill scenes' monsters checked against what their pools and spawn areas rely on,
// so a content edit that breaks one fails here rather than as a missing or stray monster in play.
#include "src/content/HillFixture.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "hill/BossMonster.h"
#include "hill/HillBottomController.h"
#include "hill/HillBottomRiser.h"
#include "hill/HillSectionManager.h"
#include "hill/HillSpawnAreas.h"
#include "hill/ObstacleSpawnAreaInfinite.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "hill/ObstacleSpawnAreaSimple.h"
#include "monsters/HillObstacles.h"
#include "monsters/ObstacleSpawner.h"
#include "src/ShippedGame.h"

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Mesh.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <set>
#include <string>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Holds the two databases and at most one loaded hill. The databases are objects of their own, so
// they stay while LoadHill swaps one hill for the next.
class HillSceneContentTest : public ::testing::Test {
protected:
    HillSceneContentTest() : harness(ShippedGameConfig()) {
        hills = MakeHillDatabase(harness);
        harness.Build("ObstacleDatabase", [&](engine::Object& root) { obstacles = root.AddComponent<ObstacleDatabase>().Get(); });
    }

    // The hill's scene root, loaded as a run loads it, in place of the one loaded before.
    engine::Object* LoadHill(int hill) {
        // The old root goes first and is given a frame to disappear, so that lookups by component
        // and the static boss stand refer to the new hill.
        if (loaded != nullptr) {
            engine::World::Current().Destroy(loaded);
            harness.RunFrames(1);
        }
        // The scene's name is lower case and its root object's is not: hill 3 is scene "hill3"
        // with root "Hill3".
        const std::string name = "hill" + std::to_string(hill);
        EXPECT_TRUE(harness.LoadScene(name).IsDone()) << name;
        loaded = engine::World::Current().Find("Hill" + std::to_string(hill));
        // Null when the scene has no root of that name, so callers assert on it before use.
        return loaded;
    }

    static std::string MouldOf(const std::shared_ptr<engine::Template>& mouldTemplate) {
        const std::string path(mouldTemplate->Path());
        // The part after the last slash: "A/B/PowerPlay" gives "PowerPlay". Without a slash, npos
        // + 1 wraps to 0 and the whole path is returned.
        return path.substr(path.find_last_of('/') + 1);
    }

    // Constructed before the harness and not cleared between hills, so the count at the end of
    // each test covers the setup and all five scenes.
    engine::test::LogCapture log;
    engine::test::Harness harness;
    HillDatabase* hills = nullptr;
    ObstacleDatabase* obstacles = nullptr;
    engine::Object* loaded = nullptr;
};

TEST_F(HillSceneContentTest, EveryHillPoolsItsSlotsBeforeItsAreasSpawnThem) {
    for (int h = 1; h <= 5; ++h) {
        SCOPED_TRACE("hill " + std::to_string(h));
        // Hills are numbered from 1 but the database is indexed from 0.
        const HillDefinition& hill = *hills->GetDefintionFromIndex(h - 1);
        engine::Object* root = LoadHill(h);
        ASSERT_NE(root, nullptr);
        // Pools go under the parent of the pools' object, so that object is a child of the root;
        // and the pools reset before the areas that take from them.
        EXPECT_EQ(root->GetComponent<HillObstacles>(), nullptr);
        // -1 stands for not found. If the spawn areas are missing, spawnsAt stays -1 and the
        // greater-than check below fails as well.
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

        // Moulds are compared by name as sets: a template that is needed but absent fails, and so
        // does one that is listed but not needed. Duplicates collapse and go unnoticed.
        std::set<std::string> templates;
        for (const auto& mouldTemplate : pools.ObstacleTemplates) {
            ASSERT_NE(mouldTemplate, nullptr);
            templates.insert(MouldOf(mouldTemplate));
        }
        // PowerPlay is in no slot list that this set relies on; it is required on each hill.
        std::set<std::string> needed{"PowerPlay"};
        for (const CastId& slot : hill.CreatureSlots) {
            needed.insert(slot.MouldName);
        }
        for (const CastId& slot : hill.RascalSlots) {
            needed.insert(slot.MouldName);
            // LittleChap needs LoveBug as well, because Monster Love mode draws LoveBug in its
            // place. For other rascals this inserts the same name again, which changes nothing.
            needed.insert(slot.MouldName == HillObstacles::LittleChapName ? std::string(HillObstacles::LoveBugName) : slot.MouldName);
            const ObstacleDefinition* rascal = obstacles->GetDefitnion(slot.MouldName);
            ASSERT_NE(rascal, nullptr) << slot.MouldName;
            // A rascal that cannot be bought must sit in its slot with colour index 0 and have
            // exactly three colours.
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
        // Together with the limit of three colours per rascal, this means that a colour index
        // valid in the definition, 0 to 2, is also valid in the hill's list.
        EXPECT_GE(hill.RascalColours.size(), 3u);
        // Pool info has to refer to a template the hill lists, and its size must be positive; a
        // negative size is logged as an error and leaves the pool empty.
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
        // Both mode parents must be direct children of the spawn areas' object, since the search
        // does not go deeper, and both must be switched on in the scene.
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
            // An area without a spawner counts as no pill area. The sum runs over both modes'
            // areas together, and just one is allowed.
            pillAreas += spawner != nullptr && spawner->Criteria.Type == ObstacleType::PowerUp ? 1 : 0;
            EXPECT_GE(area->NumberOfSections, 1) << name;
            // Areas keep 1 m away from the edge: with a half width of 10, LeftEdge may be no less
            // than -9 and RightEdge no more than 9.
            EXPECT_GE(area->LeftEdge, -(hill.HillHalfWidth - 1)) << name;
            EXPECT_LE(area->RightEdge, hill.HillHalfWidth - 1) << name;
            EXPECT_FALSE(area->Spawners.empty()) << name;
        }
        // Once a power play is launched the quest run places pills too.
        EXPECT_EQ(pillAreas, 1);
        for (const ObstacleSpawnAreaInfinite* area : spawns.GetComponentsInChildren<ObstacleSpawnAreaInfinite>(true)) {
            const std::string& name = area->GetObject().Name();
            // The smallest spread must be above zero and no greater than the largest; equal values
            // are allowed and give a fixed spread.
            EXPECT_GT(area->MinSpread, 0) << name;
            EXPECT_LE(area->MinSpread, area->MaxSpread) << name;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// A treadmill piece's ground along z, from its mesh: its near and far end about its pivot.
std::pair<float, float> SpanAlong(const std::shared_ptr<engine::Template>& piece) {
    // Looks at the root's own mesh and not at its children's. Without one it returns a span of
    // zero, which matches none of the expected ends, so the caller fails with the piece's path.
    const auto* filter = piece->Root()->GetComponent<engine::MeshFilter>();
    if (filter == nullptr || filter->SharedMesh() == nullptr) {
        return {0, 0};
    }
    const engine::Bounds& bounds = filter->SharedMesh()->GetBounds();
    return {bounds.Min().z, bounds.Max().z};
}

// The managers reset in hierarchy order: the pools before the areas that take from them, the
// treadmill and the bottom before the boss the bottom places. The treadmill's pieces are as
// long as it lays them, on the hill's layer, and the boss stands beyond the horizon mark.
TEST_F(HillSceneContentTest, EveryHillLaysItsGroundAndBottomInOrder) {
    for (int h = 1; h <= 5; ++h) {
        SCOPED_TRACE("hill " + std::to_string(h));
        engine::Object* root = LoadHill(h);
        ASSERT_NE(root, nullptr);
        // Indices of the children that hold one of the four managers, in hierarchy order. Four
        // entries, each then checked for a different type, leave no room for a duplicate or a
        // missing manager.
        std::vector<int> order;
        int bossAt = -1;
        for (int i = 0; i < static_cast<int>(root->Children().size()); ++i) {
            const engine::Object& child = *root->Children()[static_cast<std::size_t>(i)];
            if (child.GetComponent<HillObstacles>() != nullptr || child.GetComponent<HillSpawnAreas>() != nullptr ||
                child.GetComponent<HillSectionManager>() != nullptr || child.GetComponent<HillBottomController>() != nullptr) {
                order.push_back(i);
            }
            // The boss may be nested, so the child's whole subtree is searched; what counts is the
            // position of the top-level child that contains it.
            bossAt = child.GetComponentInChildren<BossMonster>(true) != nullptr ? i : bossAt;
        }
        ASSERT_EQ(order.size(), 4u);
        EXPECT_NE(root->Children()[static_cast<std::size_t>(order[0])]->GetComponent<HillObstacles>(), nullptr);
        EXPECT_NE(root->Children()[static_cast<std::size_t>(order[1])]->GetComponent<HillSpawnAreas>(), nullptr);
        const auto* treadmill = root->Children()[static_cast<std::size_t>(order[2])]->GetComponent<HillSectionManager>();
        const auto* bottom = root->Children()[static_cast<std::size_t>(order[3])]->GetComponent<HillBottomController>();
        ASSERT_NE(treadmill, nullptr);
        ASSERT_NE(bottom, nullptr);
        EXPECT_GT(bossAt, order[3]);

        // Takes the addresses of the template members, so the loop covers the six pieces without
        // copying the shared pointers.
        for (const auto* piece : {&treadmill->MainSectionTemplate, &treadmill->EndSectionTemplate, &treadmill->LeftEdgeTemplate,
                                  &treadmill->RightEdgeTemplate, &treadmill->LeftEndEdgeTemplate, &treadmill->RightEndEdgeTemplate}) {
            ASSERT_NE(*piece, nullptr);
            EXPECT_EQ((*piece)->Root()->Layer(), 8) << (*piece)->Path();
        }
        // The repeating pieces are 5 m long with the pivot in the middle, from -2.5 to 2.5, so
        // pieces laid 5 m apart meet without gap or overlap.
        for (const auto* piece : {&treadmill->MainSectionTemplate, &treadmill->LeftEdgeTemplate, &treadmill->RightEdgeTemplate}) {
            const auto [nearEnd, farEnd] = SpanAlong(*piece);
            EXPECT_FLOAT_EQ(nearEnd, -2.5f) << (*piece)->Path();
            EXPECT_FLOAT_EQ(farEnd, 2.5f) << (*piece)->Path();
        }
        // End pieces share the near end at -2.5, so they join the row at the same pitch, but reach
        // to 17.5 and are 20 m long.
        for (const auto* piece : {&treadmill->EndSectionTemplate, &treadmill->LeftEndEdgeTemplate, &treadmill->RightEndEdgeTemplate}) {
            const auto [nearEnd, farEnd] = SpanAlong(*piece);
            EXPECT_FLOAT_EQ(nearEnd, -2.5f) << (*piece)->Path();
            EXPECT_FLOAT_EQ(farEnd, 17.5f) << (*piece)->Path();
        }

        EXPECT_TRUE(bottom->Landscape);
        EXPECT_TRUE(bottom->Lights);
        EXPECT_GE(bottom->Risers().size(), 2u);
        // Static, so it describes the hill loaded now; that is why the previous one has to be gone
        // before this is read.
        const engine::Transform* stand = HillBottomController::BossMonsterTransform();
        ASSERT_NE(stand, nullptr);
        // The bottom stands at the hill's end, so the stand's offset from it is the boss's from the end.
        const float standFromEnd = stand->Position().z - bottom->GetTransform().Position().z;
        // The offset is negative when the stand is in front of the end. With a horizon distance of
        // 50, for example, an offset of -40 passes and -60 fails.
        EXPECT_GT(standFromEnd, -hills->ShowHorizonDistance);
        for (const engine::Ref<HillBottomRiser>& riser : bottom->Risers()) {
            // Strictly less: a riser whose heights are equal would not rise at all.
            EXPECT_LT(riser->StartHeight, riser->EndHeight) << riser->GetObject().Name();
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo::test
