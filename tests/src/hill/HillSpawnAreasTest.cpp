/*
 * Checks which spawn areas a hill's root lists for each game mode, and what a reset then shows and
 * starts. The first two cases hang children named after the modes below the root. The last sets
 * debug flags on hill 1 and expects areas generated from its slots instead. In each, the tree or
 * the flags are set up first, two Initialise calls build the lists, and ResetForRun acts on the
 * mode current at that moment.
 */
#include "hill/HillSpawnAreas.h"

#include "hill/ObstacleSpawnAreaInfinite.h"
#include "hill/ObstacleSpawnAreaRandom.h"
#include "hill/ObstacleSpawnAreaSimple.h"
#include "monsters/ObstacleSpawner.h"
#include "src/hill/SpawnFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace squelbo::test {
namespace {

using engine::LogLevel;
using engine::Object;

// The helpers work through root, which the debug case points at a fresh object on each pass, so
// Initialise and Names follow whichever root was set last.
class HillSpawnAreasTest : public SpawnFixture {
protected:
    HillSpawnAreasTest() { root = &Add<HillSpawnAreas>("Spawns"); }

    // Siblings keep the order of these calls, and the cases rely on it for the first active
    // parent, for list order and for child indices.
    Object& Child(const std::string& name, Object& parent) { return *engine::World::Current().Create(name, &parent); }
    // Areas with content that starts cleanly.
    template <class T>
    T& AreaUnder(Object& parent, const std::string& name) {
        // The setup callback is left empty and the fields are filled in afterwards, so this has to
        // run before the root is initialised.
        T& area = Add<T>(name, {}, &parent);
        // The branches for other types are discarded at compile time, so each may use fields that
        // only its own type has. A further area type would fall into the last branch and need both
        // spread fields.
        if constexpr (std::is_same_v<T, ObstacleSpawnAreaSimple>) {
            area.Cast = {"Creature1A", 0};
        } else if constexpr (std::is_same_v<T, ObstacleSpawnAreaRandom>) {
            area.NumberOfSections = 1;
        } else {
            // The spreads must be positive and in order: a bad pair logs an error, which would
            // upset the cases that count errors.
            area.MinSpread = 4;
            area.MaxSpread = 9;
        }
        return area;
    }

    // The names of a mode's areas, in list order.
    std::vector<std::string> Names(GameModeType mode) const {
        std::vector<std::string> names;
        for (const auto& area : root->SpawnAreas(mode)) {
            names.push_back(area->GetObject().Name());
        }
        return names;
    }

    // Built and started the way the hill's manager does it while the run loads.
    void Initialise() {
        // Loading is spread over calls: the first must leave the root unfinished and the second
        // must finish it, so a change in the number of steps fails here.
        root->Initialise();
        EXPECT_FALSE(root->Initialised());
        root->Initialise();
        EXPECT_TRUE(root->Initialised());
    }

    HillSpawnAreas* root = nullptr;
};

TEST_F(HillSpawnAreasTest, EachModeTakesTheActiveAreasUnderItsFirstActiveParent) {
    Object& spawns = root->GetObject();
    // Made before the visible parent of the same name, so a lookup by name alone would pick this
    // one and list its area.
    Object& hiddenQuest = Child("Quest", spawns);
    AreaUnder<ObstacleSpawnAreaSimple>(hiddenQuest, "InTheHiddenQuest");
    hiddenQuest.SetActive(false);
    Object& quest = Child("Quest", spawns);
    AreaUnder<ObstacleSpawnAreaSimple>(quest, "Welcome");
    // Nested between two direct children to pin the walk as depth first: Welcome, Creatures,
    // Rascals. Going level by level would put Rascals before Creatures.
    Object& rows = Child("Rows", quest);
    AreaUnder<ObstacleSpawnAreaRandom>(rows, "Creatures");
    AreaUnder<ObstacleSpawnAreaRandom>(rows, "Switched off").GetObject().SetActive(false);
    AreaUnder<ObstacleSpawnAreaRandom>(quest, "Rascals");
    Object& love = Child("MonsterLove", spawns);
    ObstacleSpawnAreaInfinite& hearts = AreaUnder<ObstacleSpawnAreaInfinite>(love, "Hearts");
    harness.RunFrames(1);

    Initialise();
    EXPECT_EQ(root->ModeParent(GameModeType::Quest), &quest);
    EXPECT_EQ(root->ModeParent(GameModeType::MonsterLove), &love);
    EXPECT_EQ(Names(GameModeType::Quest), (std::vector<std::string>{"Welcome", "Creatures", "Rascals"}));
    EXPECT_EQ(Names(GameModeType::MonsterLove), (std::vector<std::string>{"Hearts"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    root->ResetForRun();
    EXPECT_TRUE(quest.ActiveSelf());
    // Index 1 is the area switched off above. Initialise left it out of the list, yet the reset
    // makes it active.
    EXPECT_TRUE(rows.Child(1)->ActiveSelf()); // the whole tree of the current mode is shown
    EXPECT_FALSE(love.ActiveInHierarchy());
    EXPECT_EQ(hearts.NextTriggerPosition().z, 0); // not reset: the other mode's areas wait

    SetMode(GameModeType::MonsterLove);
    root->ResetForRun();
    EXPECT_FALSE(quest.ActiveInHierarchy());
    EXPECT_TRUE(love.ActiveInHierarchy());
    // The smallest spread is 4, so the first position drawn by this reset lies at 4 or beyond,
    // where it was still 0 while Quest was current.
    EXPECT_GE(hearts.NextTriggerPosition().z, 4);
}

TEST_F(HillSpawnAreasTest, AModeWithoutAParentIsReportedOnceAndSpawnsNothing) {
    Object& quest = Child("Quest", root->GetObject());
    AreaUnder<ObstacleSpawnAreaSimple>(quest, "Welcome");
    harness.RunFrames(1);

    Initialise();
    // Quest has its parent and adds no error, so the single one belongs to MonsterLove.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no active object named \"MonsterLove\""));
    EXPECT_EQ(root->ModeParent(GameModeType::MonsterLove), nullptr);
    EXPECT_TRUE(root->SpawnAreas(GameModeType::MonsterLove).empty());

    SetMode(GameModeType::MonsterLove);
    // With no parent for the current mode the reset must still hide the other mode's tree, and
    // must not report the gap again.
    root->ResetForRun();
    EXPECT_FALSE(quest.ActiveInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// What one generated area should hold. A Slot of -1 marks an area that is not tied to a single
// slot, and it shows in the name too.
struct Generated {
    std::string Name;
    float Start, End, Length;
    int Sections;
    ObstacleType Type;
    int Slot;
};

// Hill 1 has 2 rascal, 15 creature, 1 trap and 1 native slot, and is 150 m long at level 0.
TEST_F(HillSpawnAreasTest, DebugHillsGenerateAreasFromTheirSlotsForBothModes) {
    // Auto spawn shares one area between both rascal slots: 1 + 1 native + 15 creatures + 1 trap =
    // 18. Its creatures stand 6 m apart from 4, so slot 14 is at 4 + 14 * 6 = 88 and the trap
    // follows at 94. Lots gives each slot its own area over the full 150 m: 2 + 15 + 1 + 1 = 19,
    // with the native last instead of second.
    const struct {
        const char* Name;
        bool AutoSpawn, Lots;
        std::size_t Count;
        std::vector<std::pair<std::size_t, Generated>> Checked;
    } cases[] = {
        {"auto spawn",
         true,
         false,
         18,
         {{0, {"SpawnArea_Rascal_slot-1", 0, 500, 5, 6, ObstacleType::Rascal, -1}},
          {1, {"SpawnArea_Native_slot0", 0, 0, 0, 1, ObstacleType::Native, 0}},
          {2, {"SpawnArea_Creature_slot0", 4, 4, 0, 1, ObstacleType::Creature, 0}},
          {16, {"SpawnArea_Creature_slot14", 88, 88, 0, 1, ObstacleType::Creature, 14}},
          {17, {"SpawnArea_Trap_slot0", 94, 94, 0, 1, ObstacleType::Trap, 0}}}},
        {"lots of spawns, which wins over auto spawn",
         true,
         true,
         19,
         {{0, {"SpawnArea_Rascal_slot0", 0, 150, 10, 6, ObstacleType::Rascal, 0}},
          {1, {"SpawnArea_Rascal_slot1", 0, 150, 10, 6, ObstacleType::Rascal, 1}},
          {16, {"SpawnArea_Creature_slot14", 0, 150, 225, 8, ObstacleType::Creature, 14}},
          {17, {"SpawnArea_Trap_slot0", 0, 150, 15, 4, ObstacleType::Trap, 0}},
          {18, {"SpawnArea_Native_slot0", 0, 150, 30, 4, ObstacleType::Native, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both flags are written on each pass because the definition outlives it, and before
        // Initialise, which reads them to choose how areas are made.
        Hill1().AutoSpawn = c.AutoSpawn;
        Hill1().AutoSpawnLots = c.Lots;
        root = &Add<HillSpawnAreas>("DebugSpawns");
        Initialise();
        const auto& quest = root->SpawnAreas(GameModeType::Quest);
        ASSERT_EQ(quest.size(), c.Count);
        EXPECT_EQ(root->SpawnAreas(GameModeType::MonsterLove), quest);
        // Generated areas hang directly from the root, so there is no mode parent to find, and
        // both modes list the same objects.
        EXPECT_EQ(root->ModeParent(GameModeType::Quest), nullptr);
        for (const auto& [index, expected] : c.Checked) {
            SCOPED_TRACE(expected.Name);
            const auto* area = dynamic_cast<const ObstacleSpawnAreaRandom*>(quest[index].Get());
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(area->GetObject().Name(), expected.Name);
            EXPECT_EQ(area->GetObject().Parent(), &root->GetObject());
            EXPECT_EQ(area->StartDistance, expected.Start);
            EXPECT_EQ(area->EndDistance, expected.End);
            EXPECT_EQ(area->Length, expected.Length);
            EXPECT_EQ(area->NumberOfSections, expected.Sections);
            // The length is cut to a whole number and floored at 1, so the point areas of length 0
            // still give a step of 1.
            EXPECT_EQ(area->DistBetweenSpawns(), expected.Length >= 1 ? static_cast<int>(expected.Length) : 1);
            // Fitted as soon as built: a 20 m band on a 6 m half-wide hill, or a point.
            const float band = expected.Start == expected.End ? 0.0f : 10.0f;
            // The band is shared out evenly: six sections get about 1.67 m each and eight get 1.25
            // m, while equal start and end distances give 0.
            EXPECT_FLOAT_EQ(area->WidthPerSection(), band / static_cast<float>(expected.Sections));
            ASSERT_EQ(area->Spawners.size(), 1u);
            const ObstacleSpawner& spawner = *area->Spawners[0];
            EXPECT_EQ(spawner.GetObject().Parent(), &area->GetObject());
            EXPECT_EQ(spawner.Criteria.Type, expected.Type);
            EXPECT_EQ(spawner.Criteria.SlotIndex, expected.Slot);
            EXPECT_EQ(spawner.Positions, std::vector<engine::Vector3>{engine::Vector3{}});
        }
        // The first reset comes in the same frame; the rows at z 0 are laid at once.
        root->ResetForRun();
        // Index 1 starts at z 0 in both cases, so its trigger point must already have moved on.
        // The cast needs no check, as the loop above tested this index.
        const auto* first = dynamic_cast<const ObstacleSpawnAreaRandom*>(quest[1].Get());
        EXPECT_GT(first->CurrentTriggerPoint(), 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace squelbo::test
