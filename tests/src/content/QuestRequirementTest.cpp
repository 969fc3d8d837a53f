/*
 * Pins down how quest targets and skip prices grow with the number passed in, and where they stop.
 * The integer and string targets are plain values queried directly. The skip price also depends on
 * the build details present, so its test asks before and after a harness builds them.
 */
#include "content/HillQuests.h"
#include "content/QuestRequirement.h"
#include "foundation/BuildDetails.h"

#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace squelbo {
namespace {

using engine::LogLevel;

struct IntCase {
    std::vector<int> FirstValues;
    int Incrament;
    int MaxValue;
    int Iteration;
    int Expected;
};

TEST(QuestRequirementTest, IntValuesGrowPastTheListAndCap) {
    // Growth starts from the last listed value: {5, 8} with step 3 gives 8 + 3 + 3 = 14 at
    // iteration 3, and 17 held to 15 at iteration 4. The last row's growth would overflow an int
    // and must still end at the cap.
    const std::vector<IntCase> cases{
        {{10}, 0, 0, 0, 10},
        {{10, 12}, 4, 20, 3, 20},
        {{5, 8}, 3, 15, 2, 11},
        {{5, 8}, 3, 15, 3, 14},
        {{5, 8}, 3, 15, 4, 15},
        {{5, 8}, 3, 15, 9, 15},
        {{50}, 3, 15, 0, 50}, // a listed value above the cap stands
        {{}, 4, 10, 0, 4},    // empty list grows from zero
        {{}, 4, 10, 1, 8},
        {{}, 4, 10, 2, 10},
        {{1}, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 5, std::numeric_limits<int>::max()},
    };
    for (const IntCase& c : cases) {
        // The requirement takes the cap before the step, the reverse of the order in IntCase.
        QuestRequirementInt requirement{c.FirstValues, c.MaxValue, c.Incrament};
        EXPECT_EQ(requirement.ValueRequired(c.Iteration), c.Expected) << "iteration " << c.Iteration;
    }
}

TEST(QuestRequirementTest, StringValuesHoldTheLastAndEmptyIsAnError) {
    const QuestRequirementString names{{"A", "B"}};
    EXPECT_EQ(names.ValueRequired(0), "A");
    EXPECT_EQ(names.ValueRequired(1), "B");
    EXPECT_EQ(names.ValueRequired(7), "B");

    engine::test::LogCapture log;
    EXPECT_EQ(QuestRequirementString{}.ValueRequired(0), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(QuestRequirementTest, SkipCostCapsAndHalvesOutsideFreeToPlay) {
    engine::test::Harness harness;
    HillQuests list;
    list.MinSkipCost = 10;
    list.SkipCostIncrament = 5;
    list.MaxSkipCost = 40;

    // 10 + 3 * 5 = 25 halves to 12, the remainder dropped. At 9 the price of 55 is capped to 40
    // first and then halved to 20.
    EXPECT_EQ(list.SkipCost(3), 12); // no build details: the paid economy
    EXPECT_EQ(list.SkipCost(9), 20);

    BuildDetails::SetVariantOverride("");
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->F2PEconomy = true; });
    EXPECT_EQ(list.SkipCost(3), 25);
    EXPECT_EQ(list.SkipCost(9), 40);
}

} // namespace
} // namespace squelbo
