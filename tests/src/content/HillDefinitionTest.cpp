/*
 * Exercises a hill's per-level figures, its collapse settings and its slot queries on one
 * in-memory hill, with no shipped content involved. The fixture builds a fresh object for each
 * test and fills it through test::SmallHill with id 7, so the expected values can be read off that
 * helper. Where a query logs an error, a LogCapture is created before the call and the exact
 * message is checked along with the fallback value.
 */
#include "content/HillDefinition.h"

#include "HillFixture.h"
#include "foundation/BuildDetails.h"

#include "engine/content/BindContext.h"
#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

using engine::LogLevel;

class HillDefinitionTest : public ::testing::Test {
protected:
    HillDefinitionTest() {
        // The harness member is already constructed when this body runs; registration still comes
        // before the first component is added.
        engine::TypeList::RegisterAll();
        harness.Build("Hill7", [&](engine::Object& root) {
            hill = root.AddComponent<HillDefinition>().Get();
            test::SmallHill(*hill, 7);
        });
    }

    engine::test::Harness harness;
    HillDefinition* hill = nullptr;
};

// Levels count from zero, so with two entries MaxUpgradeLevel is 1 and both -1 and 2 fall outside.
// The messages carry the Name field, not the object name Hill7.
TEST_F(HillDefinitionTest, LengthAndCostOutsideTheLevelsLogAndGiveZero) {
    engine::test::LogCapture log;
    EXPECT_FLOAT_EQ(hill->LenfthOfUpgradeLevel(1), 150);
    EXPECT_EQ(hill->MaxUpgradeLevel(), 1);
    EXPECT_EQ(hill->LenfthOfUpgradeLevel(-1), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Getting length at level -1 not setup for hill HILL_Title_7"));
    EXPECT_EQ(hill->CostOfUpgradeLevel(2), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Costing at level 2 not setup for hill HILL_Title_7"));
}

TEST_F(HillDefinitionTest, CostIsHalvedAndFlooredOutsideTheFreeToPlayEconomy) {
    // No BuildDetails object exists yet, which counts as not free to play: 25 / 2 = 12.5, floored
    // to 12.
    EXPECT_FLOAT_EQ(hill->CostOfUpgradeLevel(1), 12);
    BuildDetails* details = nullptr;
    harness.Build("BuildDetails", [&](engine::Object& root) { details = root.AddComponent<BuildDetails>().Get(); });
    details->F2PEconomy = true;
    EXPECT_FLOAT_EQ(hill->CostOfUpgradeLevel(1), 25);
}

TEST_F(HillDefinitionTest, CollapseParamsFollowTheGameMode) {
    engine::BindContext context("test");
    const auto& fields = engine::Registry::Instance().FieldsOf(hill->Type());
    // Binding by registered field name takes the same route as content data, and the two different
    // speeds show which set was returned.
    fields.at("_CollapseParams")->Bind(*hill, {{"_SpeedAtStart", 1}}, context);
    fields.at("_CollapseParamsMonsterLove")->Bind(*hill, {{"_SpeedAtStart", 2}}, context);
    EXPECT_EQ(hill->CollapseParams(GameModeType::Quest).SpeedAtStart, 1);
    EXPECT_EQ(hill->CollapseParams(GameModeType::MonsterLove).SpeedAtStart, 2);
}

// The first match wins, so Small gives 0 although slot 1 holds it too, and Big gives 2. A power-up
// gives 0 for a name found in no list.
TEST_F(HillDefinitionTest, SlotIndexByType) {
    const struct {
        ObstacleType Type;
        const char* Name;
        int Index;
    } cases[] = {
        {ObstacleType::Creature, "Small", 0}, {ObstacleType::Creature, "Big", 2},   {ObstacleType::Creature, "Tree", -1},
        {ObstacleType::Rascal, "LittleChap", 0}, {ObstacleType::Native, "Rock", 1}, {ObstacleType::Trap, "Spikes", 0},
        {ObstacleType::Trap, "Small", -1},     {ObstacleType::PowerUp, "Anything", 0}, {ObstacleType::Any, "Small", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hill->GetSlotIndex(c.Type, c.Name), c.Index) << c.Name;
    }
}

TEST_F(HillDefinitionTest, UsesCastComparesColourOnlyForMonsters) {
    EXPECT_TRUE(hill->UsesCast(ObstacleType::Creature, {"Small", 1}));
    EXPECT_FALSE(hill->UsesCast(ObstacleType::Creature, {"Small", 2}));
    EXPECT_TRUE(hill->UsesCast(ObstacleType::Native, {"Tree", 2}));
    EXPECT_FALSE(hill->UsesCast(ObstacleType::Trap, {"Tree", 0}));
    EXPECT_TRUE(hill->UsesCast(ObstacleType::PowerUp, {"PowerPlay", 0}));
}

TEST_F(HillDefinitionTest, CastMatchesSlotIndexAndReportsSlotsPastTheList) {
    engine::test::LogCapture log;
    EXPECT_TRUE(hill->CastMatchesSlotIndex(ObstacleType::Creature, {"Small", 1}, 1));
    EXPECT_FALSE(hill->CastMatchesSlotIndex(ObstacleType::Creature, {"Small", 0}, 1));
    EXPECT_TRUE(hill->CastMatchesSlotIndex(ObstacleType::Native, {"Rock", 0}, 1));
    EXPECT_FALSE(hill->CastMatchesSlotIndex(ObstacleType::PowerUp, {"PowerPlay", 0}, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Index 2 is one past the two natives. The message counts from one, hence slot 3 of 2, and
    // uses the object name.
    EXPECT_FALSE(hill->CastMatchesSlotIndex(ObstacleType::Native, {"Rock", 0}, 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Looking for Slot 3/2 in Hill7 Natives"));
}

TEST_F(HillDefinitionTest, ObstacleNameAndColourBySlot) {
    using Result = std::pair<std::string, int>;
    EXPECT_EQ(hill->GetObstacleNameAndColour(ObstacleType::Creature, 2), Result("Big", 2));
    EXPECT_EQ(hill->GetObstacleNameAndColour(ObstacleType::Native, 0), Result("Tree", -1));
    EXPECT_EQ(hill->GetObstacleNameAndColour(ObstacleType::Trap, 0), Result("Spikes", 0));
    // The slot number plays no part for power-ups, so 5 still gives PowerPlay, while rascal slot 1
    // is past its list and gives an empty name.
    EXPECT_EQ(hill->GetObstacleNameAndColour(ObstacleType::PowerUp, 5), Result("PowerPlay", -1));
    EXPECT_EQ(hill->GetObstacleNameAndColour(ObstacleType::Rascal, 1), Result("", -1));
}

} // namespace
} // namespace squelbo
