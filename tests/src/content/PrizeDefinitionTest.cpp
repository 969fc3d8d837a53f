/*
 * Checks prizes from the arithmetic up: the bean and clay formulas, what an award changes in the
 * save, the debug texts, and the database that fills in each prize's beans. The formula tests need
 * no engine objects. The award tests pass one SavePrizeRecipient to successive awards, so later
 * steps build on the state left by earlier ones. The database tests build their lists through
 * Make, whose first database becomes the instance that generated prizes draw on.
 */
#include "../data/RecordsFixture.h"
#include "HillFixture.h"
#include "content/PrizeDatabase.h"
#include "content/ProceduralPrize.h"
#include "data/SaveData.h"
#include "data/SavePrizeRecipient.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace squelbo {
namespace {

using engine::LogLevel;

// One row of the bean table. The first three fields are passed to PrizeBeanFormula in this order,
// and Prize is a zero-based index.
struct BeanCase {
    std::vector<int> FirstFew;
    float Multiplier;
    int MaxBeans;
    int Prize;
    int Expected;
};

TEST(PrizeDefinitionTest, BeansFollowTheListThenGrowRoundUpAndCap) {
    // Past the list, the last entry is multiplied once per further prize and only the result is
    // rounded up. Prize 4 is 120 × 1.5³ = 405, giving 410; prize 9 is 120 × 1.5⁸, about 3075,
    // giving 3100. Rounding at every step would give 3200 for prize 9 instead. The rows around
    // 10000 show the step widening to 1000, and an empty list gives 0.
    const std::vector<BeanCase> cases{
        {{50, 120}, 1.5f, 5000, 0, 50},
        {{50, 120}, 1.5f, 5000, 1, 120},
        {{50, 120}, 1.5f, 5000, 2, 180},
        {{50, 120}, 1.5f, 5000, 3, 270},
        {{50, 120}, 1.5f, 5000, 4, 410},
        {{50, 120}, 1.5f, 5000, 9, 3100},
        {{100}, 1.07f, 5000, 1, 110},
        {{}, 1.5f, 5000, 3, 0},
        {{99}, 1.0f, 50000, 1, 100},
        {{100}, 1.0f, 50000, 1, 100},
        {{10000}, 1.0f, 50000, 1, 10000},
        {{10001}, 1.0f, 50000, 1, 11000},
        {{2520}, 1.0f, 2550, 1, 2550}, // rounded to 2600, then capped
        {{9000}, 1.0f, 100, 0, 9000},  // a listed entry is never capped
    };
    for (const BeanCase& c : cases) {
        const PrizeBeanFormula formula{c.FirstFew, c.Multiplier, c.MaxBeans};
        EXPECT_EQ(formula.BeansForPrize(c.Prize), c.Expected) << "prize " << c.Prize << " first " << c.FirstFew.size();
    }
}

TEST(PrizeDefinitionTest, RunawayGrowthSaturatesAtTheCap) {
    // Index 2 is the last listed prize, so prize 30 is 180 × 1.25²⁸, about 93,000, and already
    // well over the cap.
    const PrizeBeanFormula formula{{40, 100, 180}, 1.25f, 3000};
    for (int prize : {30, 200, 500, 100000}) { // past int range, then infinite
        EXPECT_EQ(formula.BeansForPrize(prize), 3000) << "prize " << prize;
    }
    // Rounding this value up passes the int maximum, so the cap must take effect before the result
    // is stored in an int.
    const PrizeBeanFormula nearIntMax{{std::numeric_limits<int>::max() - 5}, 1.0f, std::numeric_limits<int>::max()};
    EXPECT_EQ(nearIntMax.BeansForPrize(1), std::numeric_limits<int>::max());

    // 100 × 10⁶⁰ does not fit in a float, yet the result is still the cap.
    const PrizeClayFormula clay{100, 10, 5000};
    EXPECT_EQ(clay.ClayForPrize(60), 5000);
}

TEST(PrizeDefinitionTest, ClayRoundsByItsOwnSteps) {
    // Clay has no list, so the prize index is itself the exponent: 100 × 1.2³ = 172.8, rounded up
    // to 180. A value already on a step stays put, as 1000 does, while 1001 goes to 1100.
    const std::vector<std::tuple<float, float, int, float>> cases{
        {100, 1.2f, 3, 180}, {1000, 1, 0, 1000}, {1001, 1, 0, 1100}, {10001, 1, 0, 11000}};
    for (const auto& [first, multiplier, prize, expected] : cases) {
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((PrizeClayFormula{first, multiplier, 50000}.ClayForPrize(prize)), expected) << first;
    }
}

class PrizeAwardTest : public test::RecordsFixture {};

TEST_F(PrizeAwardTest, AwardsReachTheSaveAndLogWhatTheyDid) {
    AddMoulds(StandardMoulds());
    AddHill(1, LockState::Unlocked);
    AddHill(4, LockState::Unlocked);
    SaveData& save = Start();
    SavePrizeRecipient recipient(&save);
    SetClay(0);

    // The meaning of the two numbers depends on the type. For clay they are colour and amount,
    // here 50 of colour 2; for a power play they are hill id and pack index.
    PrizeDefinitionData{PrizeType::Clay, "", 2, 50}.Award(recipient);
    EXPECT_EQ(save.ClayCollected.Amount(0), 50);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clay awarded Type - Clay, Data - 50 of Clay Colour 2"));

    PrizeDefinitionData{PrizeType::PowerPlay, "", 4, 0}.Award(recipient);
    EXPECT_EQ(Hill(4).PowerPlaysRemaining, 3);
    // Hill 1 must stay at 0, which shows the award went by the prize's hill id and not to the
    // first hill.
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Awarded power play pack index 0 on hill 4"));

    PrizeDefinitionData{PrizeType::Mould, "Big", 0, 0}.Award(recipient);
    // Repeating the award finds the casts already unlocked, so it logs Failed and leaves them as
    // they are.
    PrizeDefinitionData{PrizeType::Mould, "Big", 0, 0}.Award(recipient);
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(1), LockState::Unlocked);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Attempt to unlock Casts with MouldName Big, Succeeded"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Attempt to unlock Casts with MouldName Big, Failed"));

    PrizeDefinitionData{PrizeType::Vedoru, "", 0, 0}.Award(recipient);
    EXPECT_FALSE(save.Progress.QuibLocked.Set);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quib awarded"));
    PrizeDefinitionData{PrizeType::Vedoru, "", 0, 0}.Award(recipient);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quib award failed - already unlocked"));

    // Clearing here means the checks below can match only messages from the awards that follow.
    log.Clear();
    // Hill 7 was never added to the save, so the award ends in a warning.
    PrizeDefinitionData{PrizeType::PowerPlay, "", 7, 0}.Award(recipient);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No saved record of hill 7 to award power plays to"));
    PrizeDefinitionData{PrizeType::Hill, "", 0, 0}.Award(recipient);
    PrizeDefinitionData{PrizeType::HillUpgrade, "", 0, 0}.Award(recipient);
    PrizeDefinitionData{PrizeType::PowerupMould, "", 0, 0}.Award(recipient);
    // 9 stands for a value with no case of its own, and its number must appear in the error.
    PrizeDefinitionData{static_cast<PrizeType>(9), "", 0, 0}.Award(recipient);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HILL PRIZE DEPRECATED"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HILL UPGRADE DEPRECATED"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "POWER UP MOULD DEPRECATED"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unhandled prize 9"));
}

TEST(PrizeDefinitionTest, DebugTextsNameTheTypeAndItsData) {
    PrizeDefinition prize;
    prize.Data = {PrizeType::PowerPlay, "", 3, 0};
    prize.SetBeans(120);
    EXPECT_EQ(prize.GetDebugString(), "120 Beans. Awards : Type - PowerPlay, Data - PowerPlay for hill 3");
    // This type has no data to show, so the text ends right after the dash and space.
    EXPECT_EQ((PrizeDefinitionData{PrizeType::Vedoru, "", 0, 0}.GetDebugString()), "Type - Vedoru, Data - ");
    EXPECT_EQ((PrizeDefinitionData{PrizeType::Hill, "", 0, 0}.GetDebugString()), "Type - Hill, Data - DEPRECATED");
    EXPECT_EQ((PrizeDefinitionData{static_cast<PrizeType>(9), "", 0, 0}.GetDebugString()),
              "Type - 9, Data - ERROR - UNKNOWN PRIZE TYPE");
}

class PrizeDatabaseTest : public ::testing::Test {
protected:
    // Makes a three-prize list in which only the first prize's type is chosen. With this formula
    // the prizes cost 40, 100 and 100 × 1.5 = 150 beans.
    static HillPrizeDefintions Hill(int id, PrizeType firstType) {
        HillPrizeDefintions hill;
        hill.HillID = id;
        hill.Formula = {{40, 100}, 1.5f, 3000};
        hill.PrizeList.resize(3);
        hill.PrizeList[0].Data.Type = firstType;
        return hill;
    }

    PrizeDatabase& Make(std::vector<HillPrizeDefintions> hills) {
        // The list is moved into the component, so the callback can fill it only once. It is
        // assigned after AddComponent, which means the beans have to be computed later than that.
        engine::Ref<engine::Object> object = _harness.Build("Prizes", [&](engine::Object& root) {
            root.AddComponent<PrizeDatabase>()->HillPrizesList = std::move(hills);
        });
        return *object->GetComponent<PrizeDatabase>();
    }

    engine::test::Harness _harness;
};

TEST_F(PrizeDatabaseTest, FirstDatabaseComputesBeansAndStays) {
    PrizeDatabase& first = Make({Hill(1, PrizeType::Clay), Hill(2, PrizeType::Mould)});
    // A second database does not replace the instance. Its prizes keep 0 beans because it never
    // runs the formula.
    PrizeDatabase& second = Make({Hill(1, PrizeType::Clay)});
    ASSERT_EQ(PrizeDatabase::Instance(), &first);

    EXPECT_EQ(first.PrizeForHill(2, 0)->Beans(), 40);
    EXPECT_EQ(first.PrizeForHill(2, 2)->Beans(), 150);
    EXPECT_EQ(second.HillPrizesList[0].PrizeList[2].Beans(), 0); // the inert one computed nothing
    EXPECT_EQ(first.PrizeCountForHill(2), 3);
    EXPECT_EQ(first.PrizeCountForHill(5), 0);
    EXPECT_EQ(first.PrizesForHill(5), nullptr);
    // The formula reaches beyond the three stored prizes: index 4 is 100 × 1.5³ = 337.5, rounded
    // up to 340.
    EXPECT_EQ(first.CalculateBeansNeededForPrize(1, 4), 340);
}

TEST_F(PrizeDatabaseTest, AListForAnUnknownHillIsLogged) {
    // The capture must exist before Make, as the error is logged while the database is being
    // built.
    engine::test::LogCapture log;
    Make({Hill(7, PrizeType::Clay)});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PrizeDatabase: HillPrizesList entry has an unknown _HillID 7"));
}

TEST_F(PrizeDatabaseTest, GeneratedPrizesArePowerPlaysForTheirOwnHill) {
    Make({Hill(1, PrizeType::Clay), Hill(2, PrizeType::Mould)});
    // Generated prizes wait for the hill's last level: five levels make it level 4.
    test::AddHillTemplate("Hill2", [](HillDefinition& hill) {
        test::SmallHill(hill, 2);
        // New levels are copies of the last one, so SmallHill must run first to leave at least one
        // level to copy.
        hill.UpgradeLevels.resize(5, hill.UpgradeLevels.back());
    });
    test::MakeHillDatabase(_harness);
    ProceduralPrize prize;
    EXPECT_EQ(prize.Index(), -1);
    EXPECT_EQ(prize.HillID(), -1);

    // The hill has to be set before Generate, which takes both the bean formula and the last level
    // from it.
    prize.SetHillID(2);
    prize.Generate(3);
    EXPECT_EQ(prize.Index(), 3);
    EXPECT_EQ(prize.Definition().Data.Type, PrizeType::PowerPlay);
    EXPECT_EQ(prize.Definition().Data.ID, 2);
    EXPECT_EQ(prize.Definition().HillUpgrade, 4);
    // 100 × 1.5² = 225, rounded up to 230.
    EXPECT_EQ(prize.Definition().Beans(), 230);
}

} // namespace
} // namespace squelbo
