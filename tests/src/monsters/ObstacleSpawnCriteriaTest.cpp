/*
 * Checks which casts a spawn criterion accepts. The first test fills in the fields by hand and
 * asks Matches, the second gives just a name and lets Initialise work out the type and slot from
 * it, and the third asks the hill-order variant, which goes by a mould's place in the hill order
 * and its kind. They share the spawn fixture's hill 1, whose slot order decides the expected
 * numbers, and the first two read the captured log to tell a quiet refusal from a reported error.
 */
#include "monsters/ObstacleSpawnCriteria.h"
#include "monsters/ObstacleSpawnCriteriaHillOrder.h"

#include "content/ObstacleCast.h"
#include "src/hill/SpawnFixture.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Hill 1's slots: creatures Creature1A..E in colours 0, 1, 2 (slots 0..14), rascals LittleChap
// and Rascal1 (colour 0), trap Trap1, native Native1.
using ObstacleSpawnCriteriaTest = SpawnFixture;

TEST_F(ObstacleSpawnCriteriaTest, MatchesByTypeLevelAndSlots) {
    const struct {
        const char* Name;
        ObstacleType Type;
        // In these rows -1 as Slot puts no limit on the slot, and -1 as Range means the slot
        // alone. Creature slots run three colours to a name, so slots 0 to 5 are Creature1A and
        // Creature1B: slot 0 with range 6 takes Creature1B colour 2 (slot 5) and refuses
        // Creature1C colour 0 (slot 6).
        int MinimumUpgrade, Slot, Range;
        CastId Cast;
        int Level;
        bool Matches;
    } cases[] = {
        {"any cast", ObstacleType::Any, 0, -1, -1, {"Trap1", 0}, 0, true},
        {"another type", ObstacleType::Creature, 0, -1, -1, {"Trap1", 0}, 0, false},
        {"its type", ObstacleType::Trap, 0, -1, -1, {"Trap1", 0}, 0, true},
        {"below the minimum upgrade", ObstacleType::Any, 1, -1, -1, {"Creature1A", 0}, 0, false},
        {"at the minimum upgrade", ObstacleType::Any, 1, -1, -1, {"Creature1A", 0}, 1, true},
        {"the slot's cast", ObstacleType::Creature, 0, 1, -1, {"Creature1A", 1}, 0, true},
        {"another colour than the slot's", ObstacleType::Creature, 0, 1, -1, {"Creature1A", 0}, 0, false},
        {"a range of 1 is the slot alone", ObstacleType::Creature, 0, 3, 1, {"Creature1B", 1}, 0, false},
        {"the last slot of a range", ObstacleType::Creature, 0, 0, 6, {"Creature1B", 2}, 0, true},
        {"just past a range", ObstacleType::Creature, 0, 0, 6, {"Creature1C", 0}, 0, false},
        {"a rascal slot", ObstacleType::Rascal, 0, 1, -1, {"Rascal1", 0}, 0, true},
        {"the other rascal slot", ObstacleType::Rascal, 0, 1, -1, {"LittleChap", 0}, 0, false},
        {"native slots hold names, any colour", ObstacleType::Native, 0, 0, -1, {"Native1", 2}, 0, true},
        {"any type uses the cast's own slots", ObstacleType::Any, 0, 0, -1, {"Trap1", 0}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ObstacleSpawnCriteria criteria;
        criteria.Type = c.Type;
        criteria.MinimumHillUpgrade = c.MinimumUpgrade;
        criteria.SlotIndex = c.Slot;
        criteria.RandomSlotRange = c.Range;
        ObstacleCast cast(c.Cast);
        EXPECT_EQ(criteria.Matches(cast, c.Level), c.Matches);
    }
    // Counted after all the rows and before the unknown mould below, which does log: a plain
    // mismatch is not an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    ObstacleCast unknown(CastId{"Nobody", 0});
    EXPECT_FALSE(ObstacleSpawnCriteria().Matches(unknown, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mould Nobody does not exist"));
}

TEST_F(ObstacleSpawnCriteriaTest, ANameSetsTheTypeAndTheSlotOnTheCurrentHill) {
    const struct {
        const char* Name;
        ObstacleType Type;
        // Rascal1 comes after LittleChap, hence 1; Creature1B comes after the three colours of
        // Creature1A, hence 3. A creature of another hill still sets the type, but its slot
        // becomes -1.
        int Slot;
        const char* Error; // empty: none
    } cases[] = {
        {"Rascal1", ObstacleType::Rascal, 1, ""},
        {"Creature1B", ObstacleType::Creature, 3, ""},
        {"Creature2A", ObstacleType::Creature, -1,
         "Spawn criterai using name Creature2A, which is not a Creature on hill 1"},
        // Left as it was.
        {"Nobody", ObstacleType::Trap, 7, "Obstacle name Nobody not foiund in spawn criteria"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        log.Clear();
        ObstacleSpawnCriteria criteria;
        criteria.Name = c.Name;
        // The type and slot start at values that the found names must overwrite, so the test sees
        // whether Initialise wrote them. For Nobody the same two values must survive.
        criteria.Type = ObstacleType::Trap;
        criteria.SlotIndex = 7;
        criteria.Initialise();
        EXPECT_EQ(criteria.Type, c.Type);
        EXPECT_EQ(criteria.SlotIndex, c.Slot);
        if (*c.Error == '\0') {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.Error));
        }
    }
}

TEST_F(ObstacleSpawnCriteriaTest, HillOrderMatchesTheOrderAndWhetherItIsAMonsterAtAnyLevel) {
    const struct {
        // True asks for creatures and rascals, false for natives and traps: at order 1 Native1 is
        // refused by the one and accepted by the other.
        bool Monster;
        // The order is not the digit in the name: Rascal5 answers to 6.
        int Order;
        const char* Mould;
        bool Matches;
    } cases[] = {
        {true, 1, "Creature1A", true}, {true, 1, "LittleChap", true},  {true, 1, "Rascal1", true},
        {true, 1, "Native1", false},   {true, 1, "Creature2A", false}, {true, 6, "Rascal5", true},
        {false, 1, "Native1", true},   {false, 1, "Trap1", true},      {false, 1, "Creature1A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mould);
        ObstacleSpawnCriteriaHillOrder criteria;
        criteria.Monster = c.Monster;
        criteria.HillOrder = c.Order;
        ObstacleCast cast(CastId{c.Mould, 0});
        EXPECT_EQ(criteria.Matches(cast, -1), c.Matches);
        EXPECT_EQ(criteria.Matches(cast, 4), c.Matches);
    }
}

} // namespace
} // namespace squelbo::test
