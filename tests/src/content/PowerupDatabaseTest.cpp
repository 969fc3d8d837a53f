/*
 * Builds a PowerupDatabase in a fresh harness for each test and checks its jacket clay, pack
 * prices and pack counts. The fixture registers the engine's types before a test body runs, and
 * MakePowerups hands back the component for direct calls. The pack tests first add hill templates
 * and build a hill database from them, since a pack is asked for by hill id.
 */
#include "content/PowerupDatabase.h"

#include "HillFixture.h"
#include "foundation/BuildDetails.h"

#include "engine/content/TypeList.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace squelbo {
namespace {

using engine::LogLevel;

class PowerupDatabaseTest : public ::testing::Test {
protected:
    PowerupDatabaseTest() { engine::TypeList::RegisterAll(); }

    PowerupDatabase* MakePowerups() {
        PowerupDatabase* made = nullptr;
        // Build has to run the callback before it returns, as made is filled through a captured
        // reference. The pointer is borrowed, so callers never delete it.
        harness.Build("PowerupDatabase", [&](engine::Object& root) { made = root.AddComponent<PowerupDatabase>().Get(); });
        return made;
    }

    engine::test::Harness harness;
    engine::test::LogCapture log;
};

TEST_F(PowerupDatabaseTest, JacketClayIsClampedAndSharedBetweenCalls) {
    PowerupDatabase* powerups = MakePowerups();
    // Sizes 10 and 10000 land on the bounds 20 and 1000, while 400 falls between them and gives
    // 100.
    const struct {
        float BallSize;
        float Clay;
    } cases[] = {{10, 20}, {400, 100}, {10000, 1000}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(powerups->GetJacketClay(c.BallSize).Amount, c.Clay) << c.BallSize;
    }
    // Both calls return the same object, so the second overwrites the first result: first reads 20
    // afterwards, not 100. A caller that needs an earlier amount must copy it before calling
    // again.
    ClayData& first = powerups->GetJacketClay(400);
    ClayData& second = powerups->GetJacketClay(10);
    EXPECT_EQ(&first, &second);
    EXPECT_FLOAT_EQ(first.Amount, 20);
    EXPECT_EQ(first.ColourIndex, 0);
}

TEST_F(PowerupDatabaseTest, SecondDatabaseLogsAndKeepsTheFirst) {
    PowerupDatabase* first = MakePowerups();
    MakePowerups();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Attempted to reinstantiate PowerupDatabase"));
    EXPECT_EQ(PowerupDatabase::Instance(), first);
}

TEST_F(PowerupDatabaseTest, PackCostFollowsTheEconomy) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    test::MakeHillDatabase(harness);
    const PowerupDatabase* powerups = MakePowerups();

    EXPECT_FLOAT_EQ(powerups->CostOfPack(0, 1), 12);
    EXPECT_EQ(powerups->PowerPlaysInPack(1, 1), 10);
    BuildDetails* details = nullptr;
    harness.Build("BuildDetails", [&](engine::Object& root) { details = root.AddComponent<BuildDetails>().Get(); });
    // The flag is set after the first price was read, and the same database then answers 25
    // instead of 12, so the economy is consulted on each call.
    details->F2PEconomy = true;
    EXPECT_FLOAT_EQ(powerups->CostOfPack(0, 1), 25);
}

TEST_F(PowerupDatabaseTest, NonexistentPacksAreUnaffordableAndEmpty) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    test::MakeHillDatabase(harness);
    const PowerupDatabase* powerups = MakePowerups();

    // A small hill has packs 0 and 1, so -1 and 2 lie just outside either end. Two indices with
    // two calls each make the four errors counted below.
    for (const int index : {-1, 2}) {
        EXPECT_EQ(powerups->CostOfPack(index, 1), std::numeric_limits<float>::max()) << index;
        EXPECT_EQ(powerups->PowerPlaysInPack(index, 1), 0) << index;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Requesting nonexistent powerplay pack with index"));
}

TEST_F(PowerupDatabaseTest, PackCountIsLookedUpByHillId) {
    // Load order differs from id order here, so a lookup by position would read the wrong hill.
    test::AddHillTemplate("HillA", [](HillDefinition& hill) {
        test::SmallHill(hill, 2);
        hill.PowerPlayPacks.resize(1);
    });
    test::AddHillTemplate("HillB", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    test::MakeHillDatabase(harness);
    const PowerupDatabase* powerups = MakePowerups();

    // The two counts differ on purpose: reading by position would swap them and give 1 for hill 1.
    EXPECT_EQ(powerups->NumPowerPlayPacks(1), 2);
    EXPECT_EQ(powerups->NumPowerPlayPacks(2), 1);
}

} // namespace
} // namespace squelbo
