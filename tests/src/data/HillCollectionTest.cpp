/*
 * Exercises the records a save keeps for its hills: upgrades, power plays, best results, quest
 * progress, and the form in which they are stored. Records are created from the hill database
 * first, and Decode then fills in those that exist, either replacing values or merging two saves.
 * An upgrade raises a hill's level and also unlocks casts, so some tests look at the cast
 * collection as well. Unusable saved values are skipped with a warning, while inconsistent levels
 * are logged as errors and repaired.
 */
#include "RecordsFixture.h"

#include "foundation/BuildDetails.h"

#include <limits>
#include <tuple>

namespace squelbo {
namespace {

using engine::LogLevel;

const engine::Version HillFileVersion({29, 10, 0});

// Packs a record into one tuple so that two hills compare in a single expectation. A field added
// to HillData must be added here too, or the round trip test will not notice when it is lost.
auto Fields(const HillData& hill) {
    return std::tuple(hill.ID, hill.State, hill.UpgradeLevel, hill.UpgradeLevelAnimated, hill.BestTime,
                      hill.BestScore, hill.PowerPlaysRemaining, hill.LastQuibItem,
                      hill.LastSeenNumberAffordableItems, hill.NumPlays, hill.CurrentQuestIndex,
                      hill.CurrentQuestFails, hill.BeastDefeatedCount, hill.BestScoreMonsterLove,
                      hill.MonsterloveSeenUnlocked);
}

// Hill 1 starts Unlocked at level 0 and hill 2 Locked at level -1, so both starting points of an
// upgrade are at hand.
class HillCollectionTest : public test::RecordsFixture {
protected:
    void SetUp() override {
        AddMoulds(StandardMoulds());
        AddHill(1, Unlocked);
        AddHill(2, Locked);
        Start();
        // Keeps the id and new level of each event in order, so tests can check both how many were
        // raised and what they carried.
        HillData::HillUpgradedEvent.Subscribe([this](int id, int level) { upgrades.emplace_back(id, level); });
    }

    std::vector<std::pair<int, int>> upgrades;
};

TEST_F(HillCollectionTest, RecordsFollowTheHillDatabase) {
    ASSERT_EQ(Save().Hills.Hills.size(), 2u);
    EXPECT_EQ(Save().Hills.Hills[1].ID, 2);
    EXPECT_EQ(Hill(1).UpgradeLevel, 0);
    EXPECT_EQ(Hill(2).State, Locked);
    EXPECT_EQ(Hill(2).UpgradeLevel, -1);
    EXPECT_EQ(Hill(2).UpgradeLevelAnimated, -1);
    EXPECT_EQ(Save().Hills.GetHillByID(3), nullptr);
}

TEST_F(HillCollectionTest, ADemoBuildStartsFarAlong) {
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>(); });
    // Demo mode must be on before CreateHillData, which picks the starting values. A separate
    // collection is used, so the fixture's save keeps its normal records.
    BuildDetails::Instance()->DemoMode = true;
    HillCollection hills;
    hills.CreateHillData();
    EXPECT_EQ(hills.GetHillByID(2)->UpgradeLevel, 4);
    EXPECT_EQ(hills.GetHillByID(2)->CurrentQuestIndex, 6);
}

TEST_F(HillCollectionTest, FreeUpgradesUnlockThenClimbToPurchased) {
    // Casts are unlocked on the current hill, so hill 2 has to be current for the checks on Small
    // and Big below.
    current->SetID(2);
    EXPECT_TRUE(Hill(2).Upgrade(true));
    EXPECT_EQ(Hill(2).State, Unlocked);
    EXPECT_EQ(Hill(2).UpgradeLevel, 0);
    // Going from -1 to 0 only unlocks the hill and raises no event; the first event comes with
    // level 1.
    EXPECT_TRUE(upgrades.empty());

    EXPECT_TRUE(Hill(2).Upgrade(true));
    EXPECT_EQ(upgrades, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(2), Unlocked); // level 1 brings Small
    EXPECT_EQ(Cast("Small", 1).GetStateOnHill(2), Unlocked);

    EXPECT_TRUE(Hill(2).Upgrade(true));
    EXPECT_EQ(Hill(2).State, Purchased);
    EXPECT_EQ(Hill(2).UpgradeLevel, 2);
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(2), Unlocked);
    // At the top level there is no next price, and the largest float stands for that. Even 1e9
    // clay falls short of it, and a free upgrade is refused as well.
    EXPECT_EQ(Hill(2).CostOfUpgrade(), std::numeric_limits<float>::max());
    SetClay(1e9f);
    EXPECT_FALSE(Hill(2).CanAffordUpgrade());
    EXPECT_FALSE(Hill(2).Upgrade(true));
    EXPECT_EQ(upgrades.size(), 2u);
    log.ExpectNoErrors();
}

// The price is 10: 9 clay buys nothing and stays untouched, while exactly 10 is accepted and
// leaves 0.
TEST_F(HillCollectionTest, PaidUpgradeNeedsTheWholePrice) {
    SetClay(9);
    EXPECT_EQ(Hill(1).CostOfUpgrade(), 10);
    EXPECT_FALSE(Hill(1).CanAffordUpgrade());
    EXPECT_FALSE(Hill(1).Upgrade(false));
    EXPECT_EQ(Clay().Amount(0), 9);

    SetClay(10);
    EXPECT_TRUE(Hill(1).CanAffordUpgrade());
    EXPECT_TRUE(Hill(1).Upgrade(false));
    EXPECT_EQ(Clay().Amount(0), 0);
    EXPECT_EQ(Hill(1).UpgradeLevel, 1);
}

TEST_F(HillCollectionTest, ABrokenPriceBuysNoLevelAndNoPack) {
    // A reference into the database, so the prices changed below are the ones the hill reads.
    HillDefinition& definition = *HillDatabase::Instance()->GetDefinitionFromID(1);
    for (const float price : {-20.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(price);
        // Hill 1 is at level 0, so its next upgrade is priced by entry 1.
        definition.UpgradeLevels.at(1).Cost = price;
        definition.PowerPlayPacks.at(0).Cost = price;
        SetClay(50);
        EXPECT_FALSE(Hill(1).CanAffordUpgrade());
        EXPECT_FALSE(Hill(1).Upgrade(false));
        EXPECT_FALSE(Hill(1).CanAffordPowerplayPack(0));
        EXPECT_FALSE(Hill(1).PurchasePowerplays(0, false).Success);
        // Refusal has to come before any clay is taken: subtracting -20 would raise 50 to 70, and
        // subtracting NaN would leave NaN.
        EXPECT_EQ(Clay().Amount(0), 50);
        EXPECT_EQ(Hill(1).UpgradeLevel, 0);
        EXPECT_EQ(Hill(1).PowerPlaysRemaining, 0);
    }
}

TEST_F(HillCollectionTest, InconsistentLevelsAreLoggedAndRepaired) {
    // A locked hill belongs at level -1. The upgrade logs the mismatch but still unlocks the hill,
    // and sets the level to 0 instead of counting on from 3.
    Hill(2).UpgradeLevel = 3;
    EXPECT_TRUE(Hill(2).Upgrade(true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Hill 2 is locked and not at upgrade level -1 (its 3)"));
    EXPECT_EQ(Hill(2).UpgradeLevel, 0);

    Hill(1).UpgradeLevel = 2; // at the top but never marked purchased
    // Nothing is gained, so the result is false, yet the call does change the record: the state
    // becomes Purchased.
    EXPECT_FALSE(Hill(1).Upgrade(true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Hill was upgraded one too many times without being marked as purchsed"));
    EXPECT_EQ(Hill(1).State, Purchased);
    EXPECT_EQ(Hill(1).UpgradeLevel, 2);

    // Skipping levels is logged as an error but still carried out, so the hill ends at level 3.
    Save().Hills.UpgradeHill(2, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Upgrading hill from 0 to 3 is wrongness"));
    EXPECT_EQ(Hill(2).UpgradeLevel, 3);
}

TEST_F(HillCollectionTest, PowerPlayPacksCostClayUnlessFree) {
    SetClay(4);
    EXPECT_FALSE(Hill(1).CanAffordPowerplayPack(0));
    const HillData::PowerplayPurchase refused = Hill(1).PurchasePowerplays(0, false);
    // A refused purchase reports no plays and no cost, so a caller can use the numbers without
    // checking Success first.
    EXPECT_EQ(std::tuple(refused.Success, refused.Count, refused.Cost), std::tuple(false, 0, 0.0f));

    SetClay(5);
    const HillData::PowerplayPurchase bought = Hill(1).PurchasePowerplays(0, false);
    EXPECT_EQ(std::tuple(bought.Success, bought.Count, bought.Cost), std::tuple(true, 3, 5.0f));
    EXPECT_EQ(Clay().Amount(0), 0);
    // A free pack gives the same 3 plays but reports a cost of 0, not its list price of 5.
    // Together with the paid pack that makes 6.
    const HillData::PowerplayPurchase free = Hill(1).PurchasePowerplays(0, true);
    EXPECT_EQ(std::tuple(free.Success, free.Count, free.Cost), std::tuple(true, 3, 0.0f));
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 6);

    Hill(1).PowerPlaysRemaining = 1;
    Hill(1).PowerPlayUsed();
    // The count stops at 0: the first call uses the last play, and this one only logs a message.
    Hill(1).PowerPlayUsed();
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Using up non existent powerplay"));
}

TEST_F(HillCollectionTest, BestResultsKeepTheShortestTimeAndLongestFlight) {
    // The first run sets the best time although there is no earlier one to beat. Time improves
    // downwards and score upwards, so the run of 40 and 50 changes neither.
    Save().Hills.RunCompleteForHill(1, 30, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "new best time 30"));
    Save().Hills.RunCompleteForHill(1, 40, 50);
    EXPECT_EQ(std::pair(Hill(1).BestTime, Hill(1).BestScore), std::pair(30.0f, 100.0f));
    Save().Hills.RunCompleteForHill(1, 20, 150);
    EXPECT_EQ(std::pair(Hill(1).BestTime, Hill(1).BestScore), std::pair(20.0f, 150.0f));

    Save().Hills.RunCompleteForHill_MonsterLove(1, 70);
    // The lower result comes second, so a plain overwrite would show up as 60.
    Save().Hills.RunCompleteForHill_MonsterLove(1, 60);
    EXPECT_EQ(Hill(1).BestScoreMonsterLove, 70);
}

TEST_F(HillCollectionTest, FinishingTheLastQuestBeatsTheBossAndStartsOver) {
    EXPECT_FALSE(Hill(1).OnLastQuest());
    // Hill 1 has two quests. Completing the first moves to the last and returns false; true is
    // returned only when the list is finished and the boss beaten.
    EXPECT_FALSE(Hill(1).OnQuestCompleted());
    EXPECT_TRUE(Hill(1).OnLastQuest());
    Hill(1).OnQuestFailed();
    EXPECT_EQ(Hill(1).CurrentQuestFails, 1);
    EXPECT_FALSE(Hill(1).MonsterLoveUnlocked());

    EXPECT_TRUE(Hill(1).OnQuestCompleted());
    EXPECT_EQ(Hill(1).CurrentQuestIndex, 0);
    // The failure counted above is cleared when the list starts over.
    EXPECT_EQ(Hill(1).CurrentQuestFails, 0);
    EXPECT_EQ(Hill(1).BeastDefeatedCount, 1);
    EXPECT_TRUE(Hill(1).MonsterLoveUnlocked());
    EXPECT_TRUE(Save().Hills.AnyMonsterLoveUnlocked());
    EXPECT_FALSE(Save().Hills.AllDefeated());
    // A collection without hills counts as all defeated, since no hill in it is undefeated.
    EXPECT_TRUE(HillCollection().AllDefeated());

    // An index past the end is treated as the last quest, so completing it beats the boss and the
    // player is not stuck.
    Hill(2).CurrentQuestIndex = 9; // saved against a longer list
    EXPECT_TRUE(Hill(2).OnQuestCompleted());
    EXPECT_TRUE(Save().Hills.AllDefeated());
}

TEST_F(HillCollectionTest, TextNamesTheStateAndEndsWithABlank) {
    Hill(1).BestScore = 12.5f;
    Hill(1).PowerPlaysRemaining = 3;
    EXPECT_EQ(Hill(1).ToString(), "Id : 1 - State : Unlocked - Level 0 - Defeated 0 - Score 12.5 - _PowerPlays 3 ");
}

TEST_F(HillCollectionTest, StoredValuesAreAllStrings) {
    Hill(1).BestTime = 41.25f;
    const nlohmann::json hill = Save().Hills.GetHash()["1"];
    // One fewer than the fields compared by Fields, because the id is the key of the record and
    // not a value in it.
    EXPECT_EQ(hill.size(), 14u);
    for (const auto& [key, value] : hill.items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
    // States are stored as numbers here, 1 for Unlocked, whereas ToString and the saved casts use
    // the name.
    EXPECT_EQ(hill["State"], "1");
    EXPECT_EQ(hill["BestTime"], "41.25");
    EXPECT_EQ(hill["MonsterloveSeenUnlocked"], "False");
    EXPECT_EQ(Save().Hills.GetHash()["2"]["Level"], "-1");
}

TEST_F(HillCollectionTest, RoundTripRestoresEveryField) {
    HillData& hill = Hill(2);
    hill = HillData(2, Purchased);
    // 0.1f and 1234.567f have no exact binary form, so they show whether the stored text keeps
    // enough digits to give back the same float.
    std::tie(hill.UpgradeLevel, hill.UpgradeLevelAnimated, hill.BestTime, hill.BestScore) =
        std::tuple(2, 1, 0.1f, 1234.567f);
    std::tie(hill.PowerPlaysRemaining, hill.LastQuibItem, hill.LastSeenNumberAffordableItems, hill.NumPlays) =
        std::tuple(4, 5, 6, 7);
    std::tie(hill.CurrentQuestIndex, hill.CurrentQuestFails, hill.BeastDefeatedCount) = std::tuple(1, 8, 9);
    std::tie(hill.BestScoreMonsterLove, hill.MonsterloveSeenUnlocked) = std::tuple(3.3f, true);
    const nlohmann::json section = Save().Hills.GetHash();

    // Cleared so that the checks at the end see only messages from loading.
    log.Clear();
    HillCollection loaded;
    // Decode fills existing records and ignores hills it does not find, so the records must be
    // created first.
    loaded.CreateHillData();
    loaded.Decode(&section, HillFileVersion, false);
    EXPECT_EQ(Fields(*loaded.GetHillByID(2)), Fields(hill));
    EXPECT_EQ(Fields(*loaded.GetHillByID(1)), Fields(Hill(1)));
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(HillCollectionTest, DecodingSkipsBadValuesAndUnknownHills) {
    // A bad value costs only itself: the rest of hill 1's record is still read. Numbers must be
    // strings, so the bare 3 for NumPlays is passed over, while the decimal comma in "12,5" is
    // accepted and gives 12.5.
    const nlohmann::json section{
        {"1", {{"State", "7"}, {"Level", "1"}, {"BestScore", "12,5"}, {"BestTime", "fast"}, {"NumPlays", 3},
               {"MonsterloveSeenUnlocked", "True"}, {"CurrentQuest", "1"}}},
        {"9", {{"State", "2"}}},
        {"two", {{"State", "2"}}},
        {"2", "not a record"},
    };
    // A value other than the default, to show that the unreadable "fast" leaves the old time in
    // place.
    Hill(1).BestTime = 30;
    Save().Hills.Decode(&section, HillFileVersion, false);

    EXPECT_EQ(Hill(1).State, Unlocked); // 7 is no state
    EXPECT_EQ(Hill(1).UpgradeLevel, 1);
    EXPECT_EQ(Hill(1).BestScore, 12.5f);
    EXPECT_EQ(Hill(1).BestTime, 30);
    EXPECT_EQ(Hill(1).NumPlays, 0);
    EXPECT_TRUE(Hill(1).MonsterloveSeenUnlocked);
    EXPECT_EQ(Hill(1).CurrentQuestIndex, 1);
    EXPECT_EQ(Hill(2).State, Locked);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved State \"7\" of hill 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved BestTime \"fast\" of hill 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved hill 9: no such hill, or not a record"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved hill two"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved hill 2"));
}

TEST_F(HillCollectionTest, QuestProgressIsReadOnlyFromFilesThatStoredIt) {
    const nlohmann::json section{{"1", {{"CurrentQuest", "1"}, {"Beast", "4"}}}};
    // Quest progress counts from version 29.2.0 on. In a file from 29.1.9 the same entry is
    // ignored, so the count stays 0 instead of becoming 4.
    const std::pair<engine::Version, int> cases[] = {{engine::Version({29, 1, 9}), 0}, {engine::Version({29, 2, 0}), 4}};
    for (const auto& [version, expected] : cases) {
        // Reset for each case, so the value checked can only come from this decode.
        Hill(1).BeastDefeatedCount = 0;
        Save().Hills.Decode(&section, version, false);
        EXPECT_EQ(Hill(1).BeastDefeatedCount, expected) << version.ToString();
    }
}

TEST_F(HillCollectionTest, MergingKeepsTheBestOfBothAndSumsCounters) {
    HillData& hill = Hill(1);
    std::tie(hill.State, hill.UpgradeLevel, hill.UpgradeLevelAnimated, hill.BestTime, hill.BestScore) =
        std::tuple(Unlocked, 1, 1, 30.0f, 100.0f);
    std::tie(hill.PowerPlaysRemaining, hill.NumPlays, hill.CurrentQuestIndex, hill.BeastDefeatedCount) =
        std::tuple(2, 5, 1, 3);
    std::tie(hill.LastQuibItem, hill.BestScoreMonsterLove) = std::tuple(1, 80.0f);
    // The values differ from those in memory, and the better one is sometimes here and sometimes
    // there, so taking either side whole would fail.
    const nlohmann::json section{{"1",
                                  {{"State", "2"}, {"Level", "0"}, {"LevelAnimated", "2"}, {"BestTime", "25"},
                                   {"BestScore", "90"}, {"PowerPlays", "3"}, {"LastQuib", "4"}, {"QuibItems", "2"},
                                   {"NumPlays", "6"}, {"CurrentQuest", "0"}, {"Beast", "5"}, {"MLBest", "10"},
                                   {"CurrentQuestFails", "2"}, {"MonsterloveSeenUnlocked", "True"}}}};
    Save().Hills.Decode(&section, HillFileVersion, true);

    // The shorter time wins, 25 over 30, and the higher score, 100 over 90. LevelAnimated ends at
    // 1 and not the file's 2, so it does not pass the merged level.
    EXPECT_EQ(std::tuple(hill.State, hill.UpgradeLevel, hill.UpgradeLevelAnimated, hill.BestTime, hill.BestScore),
              std::tuple(Purchased, 1, 1, 25.0f, 100.0f));
    // Power plays and plays are summed, 2 + 3 = 5 and 5 + 6 = 11. The boss count takes the larger
    // of 3 and 5, not their sum.
    EXPECT_EQ(std::tuple(hill.PowerPlaysRemaining, hill.NumPlays, hill.CurrentQuestIndex, hill.BeastDefeatedCount),
              std::tuple(5, 11, 1, 5));
    EXPECT_EQ(std::tuple(hill.LastQuibItem, hill.LastSeenNumberAffordableItems, hill.BestScoreMonsterLove,
                         hill.CurrentQuestFails, hill.MonsterloveSeenUnlocked),
              std::tuple(4, 2, 10.0f, 2, true));
}

} // namespace
} // namespace squelbo
