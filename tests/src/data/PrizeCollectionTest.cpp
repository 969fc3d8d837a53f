/*
 * Checks how the prizes of a hill advance as metres are flown, hill levels rise and progress is
 * stored and read back. SetUp builds a small set of content and a started save, and the tests
 * reach the records in that save through Record and Save().Prizes. A record hands out its listed
 * prizes first and then prizes generated from the hill's formula. The next prize is worked out
 * again after an award, a hill upgrade or a decode, and it is null when the hill has nothing to
 * offer yet.
 */
#include "RecordsFixture.h"

namespace squelbo {
namespace {

using engine::LogLevel;

const engine::Version PrizeFileVersion({29, 10, 0});

PrizeDefinition Prize(PrizeType type, int hillUpgrade, float value = 0) {
    PrizeDefinition prize;
    prize.Data = {type, "", 1, value};
    // The level the hill must have reached before this prize is offered; 0 makes it available from
    // the start.
    prize.HillUpgrade = hillUpgrade;
    return prize;
}

// Hill 1 lists a clay prize and then a power play that waits for level 2; hill 2 lists nothing;
// hill 3 has a record but no list, hills 4 and 5 neither.
class PrizeCollectionTest : public test::RecordsFixture {
protected:
    // Moulds, hills and prize lists must all be in place before Start, because Start builds the
    // databases over what was added. Hill 3 is added without a prize definition, while hills 4 and
    // 5 are not added at all.
    void SetUp() override {
        AddMoulds(StandardMoulds());
        for (int id : {1, 2, 3}) {
            AddHill(id, Unlocked);
        }
        HillPrizeDefintions first;
        first.HillID = 1;
        // The first two prizes take 10 and 20 metres; after those each distance is the one before
        // times 1.5, so 30 and then 45.
        first.Formula = {{10, 20}, 1.5f, 1000};
        first.PrizeList = {Prize(PrizeType::Clay, 0, 50), Prize(PrizeType::PowerPlay, 2)};
        HillPrizeDefintions second;
        second.HillID = 2;
        // One fixed distance of 15 that doubles from then on: 15, 30, 60, 120, 240.
        second.Formula = {{15}, 2, 1000};
        Start({first, second});
    }

    // Dereferences the lookup, which gives null for a hill such as 6, so it may be called only for
    // hills 1 to 5.
    static HillPrizeData& Record(int hillID) { return *Save().Prizes.DataForHill(hillID); }

    static void Fly(HillPrizeData& record, int metres) {
        for (int metre = 0; metre < metres; ++metre) {
            record.AddMetersTowardsCurrentPrize();
        }
    }
};

// A record exists for each of the five hills even though the content defines just three of them.
// Outside that range the lookup gives null and the distance reads -1.
TEST_F(PrizeCollectionTest, FiveRecordsForHillsOneToFive) {
    ASSERT_EQ(Save().Prizes.ProgressData.size(), 5u);
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(Save().Prizes.ProgressData[static_cast<std::size_t>(position)]->HillID, position + 1);
    }
    EXPECT_EQ(Save().Prizes.DataForHill(6), nullptr);
    EXPECT_EQ(Save().Prizes.MetersToNextPrize(6), -1);
    EXPECT_EQ(Record(1).ToString(), "HillID : 1 - PrizeIndex : 0");
}

TEST_F(PrizeCollectionTest, ListedPrizesWaitForTheirLevelThenPrizesAreGenerated) {
    HillPrizeData& record = Record(1);
    ASSERT_NE(record.NextPrize(), nullptr);
    EXPECT_EQ(record.NextPrize()->Data.Type, PrizeType::Clay);
    Fly(record, 12);
    EXPECT_TRUE(record.PrizeShouldBeAwarded());
    // The distance is not clamped at zero: 12 metres flown towards a prize at 10 leave -2.
    EXPECT_EQ(record.MetersToNextPrize(), -2);

    // Colour 0 starts from zero so that the 50 read back comes from the prize alone.
    SetClay(0);
    record.AwardPrize();
    EXPECT_EQ(Clay().Amount(0), 50);
    EXPECT_EQ(record.PrizeIndex, 1);
    // The two metres flown past the prize are dropped, not carried over to the next one.
    EXPECT_EQ(record.MetersFlownSinceLastPrize, 0);

    // The power play needs level 2; the hill is at 0.
    EXPECT_EQ(record.NextPrize(), nullptr);
    EXPECT_EQ(Save().Prizes.MetersToNextPrize(1), -1);
    // With no next prize on offer the metres are not counted, so they cannot pile up while the
    // hill waits for its level.
    Fly(record, 5);
    EXPECT_EQ(record.MetersFlownSinceLastPrize, 0);
    EXPECT_FALSE(record.PrizeShouldBeAwarded());
    // One upgrade brings the hill to level 1, still short of 2; the second one makes the power
    // play appear without any other call on the record.
    Hill(1).Upgrade(true);
    EXPECT_EQ(record.NextPrize(), nullptr);
    Hill(1).Upgrade(true);
    ASSERT_NE(record.NextPrize(), nullptr);
    EXPECT_EQ(record.MetersToNextPrize(), 20);

    // Awarding does not check the metres flown, so this works right after the distance read 20. It
    // moves the index to 2, the length of the list, and from there on prizes are generated.
    record.AwardPrize();
    EXPECT_TRUE(record.RunOutOfDatabasePrizes());
    const PrizeDefinition* generated = Save().Prizes.NextPrize(1);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->Data.Type, PrizeType::PowerPlay);
    EXPECT_EQ(generated->Data.ID, 1);
    // Index 2 lies past the two fixed distances: 20 times 1.5 is 30. The award below moves to
    // index 3, where 30 times 1.5 is 45.
    EXPECT_EQ(generated->Beans(), 30);
    record.AwardPrize();
    EXPECT_EQ(Save().Prizes.CurrentPrizeIndexForHill(1), 3);
    EXPECT_EQ(Save().Prizes.MetersToNextPrize(1), 45);
}

TEST_F(PrizeCollectionTest, HillsWithoutAListOrARecordHaveNoNextPrize) {
    EXPECT_NE(Save().Prizes.NextPrize(2), nullptr); // an empty list generates from the start
    for (int hillID : {3, 4, 5}) {
        EXPECT_EQ(Save().Prizes.NextPrize(hillID), nullptr) << hillID;
        EXPECT_EQ(Save().Prizes.MetersToNextPrize(hillID), -1) << hillID;
        // Awarding with no next prize changes nothing, so the index stays at 0.
        Record(hillID).AwardPrize();
        EXPECT_EQ(Record(hillID).PrizeIndex, 0) << hillID;
    }
}

// The upgrade has to reach the collection at its new address. A move that left the listener tied
// to the old object would keep the next prize null here.
TEST_F(PrizeCollectionTest, AMovedCollectionStillHearsHillUpgrades) {
    PrizeCollection made;
    made.CreateCollectionData();
    PrizeCollection moved = std::move(made);
    moved.DataForHill(1)->PrizeIndex = 1;
    // The index was written directly, so the next prize has to be worked out again before it is
    // asked for.
    moved.SetNextPrizes();
    ASSERT_EQ(moved.NextPrize(1), nullptr);
    // Starting from level 1, a single upgrade reaches the level 2 that the power play waits for.
    Hill(1).UpgradeLevel = 1;
    Hill(1).Upgrade(true);
    EXPECT_NE(moved.NextPrize(1), nullptr);
}

TEST_F(PrizeCollectionTest, RoundTripKeepsProgressAndRecomputesNextPrizes) {
    Record(1).PrizeIndex = 1;
    Record(1).MetersFlownSinceLastPrize = 7;
    Record(2).PrizeIndex = 4;
    const nlohmann::json section = Save().Prizes.GetHash();
    // Entries are keyed by their position from 0, so hill 1 is under "0", and the numbers are
    // stored as strings.
    EXPECT_EQ(section["0"], (nlohmann::json{{"HillID", "1"}, {"PrizeIndex", "1"}, {"MetersFlownSincePrize", "7"}}));
    EXPECT_EQ(section.size(), 5u);

    PrizeCollection loaded;
    loaded.CreateCollectionData();
    loaded.Decode(&section, PrizeFileVersion, false);
    EXPECT_EQ(loaded.GetHash(), section);
    // Index 1 is the power play again and the hill is still at level 0, so decoding must arrive at
    // no prize rather than at the listed one.
    EXPECT_EQ(loaded.NextPrize(1), nullptr);
    // Index 4 of the doubling formula: 15 times 2 four times over is 240.
    EXPECT_EQ(loaded.NextPrize(2)->Beans(), 240);
    log.ExpectNoErrors();
}

// Each entry is broken in its own way, and one bad entry or field does not stop the rest. An entry
// whose hill cannot be found is dropped whole, while an entry with a bad index still delivers its
// metres.
TEST_F(PrizeCollectionTest, DecodingSkipsEntriesOfUnknownHillsAndClampsTheIndex) {
    const nlohmann::json section{
        {"0", {{"HillID", "9"}, {"PrizeIndex", "1"}, {"MetersFlownSincePrize", "1"}}},
        {"1", {{"HillID", "two"}, {"PrizeIndex", "1"}, {"MetersFlownSincePrize", "1"}}},
        {"2", {{"HillID", "1"}, {"PrizeIndex", "-3"}, {"MetersFlownSincePrize", "4"}}},
        {"3", {{"HillID", "2"}, {"PrizeIndex", "x"}, {"MetersFlownSincePrize", "6"}}},
    };
    // Moved off 0 first, so that the 0 expected below can come only from reading the saved -3.
    Record(1).PrizeIndex = 1;
    Save().Prizes.Decode(&section, PrizeFileVersion, false);

    EXPECT_EQ(Record(1).PrizeIndex, 0);
    EXPECT_EQ(Record(1).MetersFlownSinceLastPrize, 4);
    EXPECT_EQ(Record(1).NextPrize()->Data.Type, PrizeType::Clay);
    EXPECT_EQ(Record(2).PrizeIndex, 0);
    EXPECT_EQ(Record(2).MetersFlownSinceLastPrize, 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved prize progress 0: no such hill"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved prize progress 1: no such hill"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved prize index -3 of hill 1 read as 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved prize PrizeIndex"));
}

TEST_F(PrizeCollectionTest, ARecordRefusesAnotherHillsProgress) {
    Record(1).Decode({{"HillID", "2"}, {"PrizeIndex", "1"}, {"MetersFlownSincePrize", "1"}}, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Trying to decode hill prize data for hill 2 into hill prize data for hill 1"));
    EXPECT_EQ(Record(1).PrizeIndex, 0);
}

// When merging, a saved index ahead of the record's is ignored together with its metres, so 2
// against 1 leaves 1 and 3. A lower index replaces both values, giving 0 and 9.
TEST_F(PrizeCollectionTest, MergingTakesOnlyProgressThatIsBehind) {
    Record(1).PrizeIndex = 1;
    Record(1).MetersFlownSinceLastPrize = 3;
    Record(1).Decode({{"HillID", "1"}, {"PrizeIndex", "2"}, {"MetersFlownSincePrize", "9"}}, true);
    EXPECT_EQ(std::pair(Record(1).PrizeIndex, Record(1).MetersFlownSinceLastPrize), std::pair(1, 3));
    Record(1).Decode({{"HillID", "1"}, {"PrizeIndex", "0"}, {"MetersFlownSincePrize", "9"}}, true);
    EXPECT_EQ(std::pair(Record(1).PrizeIndex, Record(1).MetersFlownSinceLastPrize), std::pair(0, 9));
}

} // namespace
} // namespace squelbo
