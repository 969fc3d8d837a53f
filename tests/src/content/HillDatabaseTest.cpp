/*
 * Builds small hills in code, loads them into a HillDatabase and checks the order, the lookups,
 * the repair of bad handling values and the hand-over of the single instance. Each hill is a
 * template whose callback fills in a valid small definition and then alters the fields under test.
 * Templates are added before the database is made, since the checks read what it holds straight
 * afterwards. Bad content is expected to be logged as an error while loading carries on, so many
 * tests check both the message and the value left behind.
 */
#include "content/HillDatabase.h"

#include "HillFixture.h"
#include "content/ObstacleLookups.h"
#include "hill/CurrentHill.h"

#include "engine/content/TypeList.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace squelbo {
namespace {

using engine::LogLevel;

// The harness is constructed before the log and destroyed after it. The constructor body runs once
// both exist, so types are registered before a test adds its first template.
class HillDatabaseTest : public ::testing::Test {
protected:
    HillDatabaseTest() { engine::TypeList::RegisterAll(); }

    engine::test::Harness harness;
    engine::test::LogCapture log;
};

TEST_F(HillDatabaseTest, LoadsInNameOrderAndComputesHandlingConstants) {
    // HillB is added first but must end up at index 1, so the order of adding does not decide the
    // index.
    test::AddHillTemplate("HillB", [](HillDefinition& hill) { test::SmallHill(hill, 2); });
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    const HillDatabase* database = test::MakeHillDatabase(harness);

    ASSERT_EQ(HillDatabase::NumHills(), 2);
    EXPECT_EQ(database->GetDefintionFromIndex(0)->ID, 1);
    EXPECT_EQ(database->GetIndexForID(2), 1);
    EXPECT_EQ(database->GetDefinitionFromID(2), database->GetDefintionFromIndex(1));
    // Asked of the second hill, so the constants must be worked out beyond the first one loaded.
    EXPECT_GT(database->GetDefintionFromIndex(1)->TumbixHandlingParams.VolumeAddedPerClay(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HillDatabaseTest, MissingIdsLogAndGiveNeutralValues) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    const HillDatabase* database = test::MakeHillDatabase(harness);

    // The two lookups fail differently: the index falls back to 0, which is also the first hill's
    // real index, while the definition is null. A caller that must tell a missing hill from the
    // first one cannot do so from the index. Separate IDs, 9 and 8, keep the two messages apart.
    EXPECT_EQ(database->GetIndexForID(9), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find hill with ID 9"));
    EXPECT_EQ(database->GetDefinitionFromID(8), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Hill ID 8 not found"));
}

TEST_F(HillDatabaseTest, DuplicateIdsResolveToTheFirstLoadedAndAreReported) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    test::AddHillTemplate("HillB", [](HillDefinition& hill) {
        test::SmallHill(hill, 1);
        hill.HillHalfWidth = 9;
    });
    const HillDatabase* database = test::MakeHillDatabase(harness);

    // Both lookups must agree on the first hill in name order, HillA at index 0; otherwise an
    // index and a definition fetched for the same ID could describe different hills.
    EXPECT_EQ(database->GetDefinitionFromID(1), database->GetDefintionFromIndex(0));
    EXPECT_EQ(database->GetIndexForID(1), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is at load position 1"));
}

TEST_F(HillDatabaseTest, ContentProblemsAreLoggedAndLoadingCarriesOn) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    // HillA stays valid because it is the one later hills are compared with. HillB has no packs
    // and one upgrade level fewer, so it no longer matches.
    test::AddHillTemplate("HillB", [](HillDefinition& hill) {
        test::SmallHill(hill, 2);
        hill.PowerPlayPacks.clear();
        hill.UpgradeLevels.pop_back();
        // Equal scales are already an error: the maximum has to be strictly above the original.
        hill.TumbixHandlingParams.MaxRadiusScale = hill.TumbixHandlingParams.OriginalRadiusScale;
    });
    test::MakeHillDatabase(harness);

    // The faulty hill is still counted, so a content error does not shift the indices of other
    // hills.
    EXPECT_EQ(HillDatabase::NumHills(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no power-play pack"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "differs from the first hill"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_MaxRadiusScale above _OriginalRadiusScale"));
}

// Times the ball divides by, and its model radius, must be above 0: each that is not takes its
// default with one error naming the hill and the field.
TEST_F(HillDatabaseTest, HandlingTimesAndRadiusAtOrBelowZeroTakeTheirDefaults) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) {
        test::SmallHill(hill, 1);
        TumbixHandlingParams& handling = hill.TumbixHandlingParams;
        handling.TimeToStopWhenTravelingDirectlyUpHill = 0;
        handling.TimeToStopWhenOutOfLives = -1;
        handling.MomentumBuilupTime = 0;
        // Every ordered comparison with NaN is false, so a test for "at or below 0" would let it
        // through. The rule has to be that a value not above 0 is replaced.
        handling.MomentumLossTime = std::numeric_limits<float>::quiet_NaN();
        handling.ModelRadiusMeters = -0.25f;
        handling.TopMaxSpeed = 0; // not a time: left alone
    });
    const HillDatabase* database = test::MakeHillDatabase(harness);

    const TumbixHandlingParams& handling = database->GetDefinitionFromID(1)->TumbixHandlingParams;
    EXPECT_EQ(handling.TimeToStopWhenTravelingDirectlyUpHill, 0.4f);
    EXPECT_EQ(handling.TimeToStopWhenOutOfLives, 1.0f);
    EXPECT_EQ(handling.MomentumBuilupTime, 40.0f);
    EXPECT_EQ(handling.MomentumLossTime, 1.0f);
    EXPECT_EQ(handling.ModelRadiusMeters, 0.25f);
    EXPECT_EQ(handling.TopMaxSpeed, 0.0f);
    // Four times and the model radius make five errors. TopMaxSpeed is also 0 but must add none,
    // so a general check on all handling fields would fail here.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    for (const char* field : {"_TimeToStopWhenTravelingDirectlyUpHill", "_TimeToStopWhenOutOfLives",
                              "_MomentumBuilupTime", "_MomentumLossTime", "_ModelRadiusMeters"}) {
        // The expected prefix holds the ID, the template name and the content path, so changing
        // the message format breaks this check for every field.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("hill 1 (HillA) in Hills/AllHills/HillA: ") + field))
            << field;
    }
}

// A flight of no time, or a range that ends before it starts, takes the defaults with one error
// each; a range of one distance is kept.
TEST_F(HillDatabaseTest, AFlightOfNoTimeOrABackwardRangeTakesTheDefaults) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) {
        test::SmallHill(hill, 1);
        hill.TumbixHandlingParams.FlyTime = 0;
        // Each end is above 0 by itself; only the pair is wrong. Both ends are replaced, giving 30
        // to 1000, rather than swapped or fixed one at a time.
        hill.TumbixHandlingParams.FlyDistanceMin = 200;
        hill.TumbixHandlingParams.FlyDistanceMax = 100;
    });
    test::AddHillTemplate("HillB", [](HillDefinition& hill) {
        test::SmallHill(hill, 2);
        // Equal ends are the boundary case: the maximum is rejected only when it is below the
        // minimum, so 50 to 50 survives.
        hill.TumbixHandlingParams.FlyDistanceMin = 50;
        hill.TumbixHandlingParams.FlyDistanceMax = 50;
    });
    const HillDatabase* database = test::MakeHillDatabase(harness);

    const TumbixHandlingParams& repaired = database->GetDefinitionFromID(1)->TumbixHandlingParams;
    EXPECT_EQ(repaired.FlyTime, 2.5f);
    EXPECT_EQ(repaired.FlyDistanceMin, 30.0f);
    EXPECT_EQ(repaired.FlyDistanceMax, 1000.0f);
    const TumbixHandlingParams& kept = database->GetDefinitionFromID(2)->TumbixHandlingParams;
    EXPECT_EQ(kept.FlyDistanceMin, 50.0f);
    EXPECT_EQ(kept.FlyDistanceMax, 50.0f);
    // The count covers both hills. HillA accounts for one error for its flight time and one for
    // its range, which leaves none for HillB.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hill 1 (HillA) in Hills/AllHills/HillA: _FlyTime is 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "hill 1 (HillA) in Hills/AllHills/HillA: _FlyDistanceMax 100 is below"));
}

TEST_F(HillDatabaseTest, SecondDatabaseLogsAndTakesOver) {
    const HillDatabase* first = test::MakeHillDatabase(harness);
    const HillDatabase* second = test::MakeHillDatabase(harness);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HillDatabase created twice"));
    EXPECT_NE(first, second);
    // The error does not stop the second database from replacing the first, so code that asks for
    // the instance from here on gets the later one.
    EXPECT_EQ(HillDatabase::Instance(), second);
}

TEST_F(HillDatabaseTest, ClearsItsInstanceOnDestruction) {
    HillDatabase* database = test::MakeHillDatabase(harness);
    harness.GetWorld().Destroy(&database->GetObject());
    // A frame is run after Destroy before the instance is checked. The local pointer must not be
    // used past this point.
    harness.RunFrames(1);
    EXPECT_EQ(HillDatabase::Instance(), nullptr);
    // The count can be asked for with no database present and is then 0, so callers need not check
    // the instance first.
    EXPECT_EQ(HillDatabase::NumHills(), 0);
}

TEST_F(HillDatabaseTest, ServesTheCurrentHillsRascalColoursToMonsters) {
    test::AddHillTemplate("HillA", [](HillDefinition& hill) { test::SmallHill(hill, 1); });
    test::AddHillTemplate("HillB", [](HillDefinition& hill) {
        test::SmallHill(hill, 2);
        // The hues differ, so the value read back shows which entry was fetched.
        hill.RascalColours = {{10, 1, 1}, {20, 1, 1}, {30, 1, 1}};
    });
    test::MakeHillDatabase(harness);
    CurrentHill* current = nullptr;
    harness.Build("CurrentHill", [&](engine::Object& root) { current = root.AddComponent<CurrentHill>().Get(); });
    // Choosing ID 2 picks the hill at index 1, so a lookup that always served the first hill would
    // not pass.
    current->SetID(2);

    // The lookup is a callable that may be unset, so it is checked before the call, and the list
    // it returns is checked before use. Both are assertions because going on after either failure
    // would crash the test run instead of failing one test.
    ASSERT_TRUE(ObstacleLookups::CurrentHillRascalColours);
    const std::vector<HSVColour>* colours = ObstacleLookups::CurrentHillRascalColours();
    ASSERT_NE(colours, nullptr);
    // Index 2 is the third colour of HillB, hue 30. Using at() means a shorter list throws instead
    // of reading past its end.
    EXPECT_EQ(colours->at(2).Hue, 30);
}

} // namespace
} // namespace squelbo
