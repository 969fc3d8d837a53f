/*
 * Exercises the casts of a save from creation through unlocking and buying to storing and merging.
 * A cast is one mould in one colour and holds a separate state for each hill; buying and unlocking
 * work on whichever hill is current, so tests switch hills through the fixture's current object.
 * State changes made in play can complete a hill and pay rewards, while reading a file or buying
 * everything at once must not, and two event counters tell these apart.
 */
#include "RecordsFixture.h"

#include "content/ObstacleCasts.h"
#include "content/ObstacleDefinition.h"

#include <limits>

namespace squelbo {
namespace {

using engine::LogLevel;

const engine::Version CastFileVersion({29, 10, 0});

// Counts the completion events in members, so a test can compare the totals before and after a
// step.
class CastCollectionTest : public test::RecordsFixture {
protected:
    // Hill 1 is bought out and waits only for its creatures; hill 2 is locked.
    void SetUp() override {
        AddMoulds(StandardMoulds());
        AddHill(1, Purchased);
        AddHill(2, Locked);
        Start();
        CastData::CastPurchaseCompletesHillEvent.Subscribe([this] { ++hillEvents; });
        CastData::CastPurchaseCompletesAllHillsEvent.Subscribe([this] { ++allHillsEvents; });
    }

    // Casts are compared by their text ids, mould and colour joined by an underscore, so a failed
    // expectation prints readable names in list order.
    static std::vector<std::string> Names(const std::vector<CastData*>& casts) {
        std::vector<std::string> names;
        for (const CastData* cast : casts) {
            names.push_back(cast->Id().ToString());
        }
        return names;
    }

    int hillEvents = 0;
    int allHillsEvents = 0;
};

// The five casts are Small_0, Small_1, Big_0, Tree_0 and Spikes_0. Only those of moulds that are
// for sale appear in the purchasable list.
TEST_F(CastCollectionTest, OneCastPerColourOfPurchasableMouldsAndOneForTheRest) {
    const CastCollection& casts = Save().Casts;
    EXPECT_EQ(casts.Count(), 5);
    EXPECT_EQ(Names(casts.PurchasableList()), (std::vector<std::string>{"Small_0", "Small_1", "Big_0"}));
    // The purchasable list points at the objects that ObjectList owns, so a state changed through
    // one is seen through the other.
    EXPECT_EQ(casts.PurchasableList()[0], casts.ObjectList()[0].get());

    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(1), Unlocked);
    EXPECT_EQ(Cast("Small", 1).GetStateOnHill(2), Locked);
    // States exist for hills 1 to 5, although this fixture adds only two hills.
    EXPECT_EQ(Cast("Tree", 0).GetStateOnHill(5), Purchased);
    EXPECT_EQ(Cast("Small", 1).Cost(), 15);
    EXPECT_EQ(Cast("Small", 1).IconName(), "Small");

    // A trap without colours is reported; a native never has any.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Colours set for Spikes"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "No Colours set for Tree"));
    // A mould without colours still gets a cast, under colour 0.
    EXPECT_NE(Save().Casts.GetCast({"Spikes", 0}), nullptr);
    EXPECT_EQ(Save().Casts.GetCast({"Spikes", 1}), nullptr);
}

TEST_F(CastCollectionTest, BuyingNeedsAnUnlockedCastAndEnoughColourZeroClay) {
    SetClay(5);
    EXPECT_FALSE(Save().Casts.PurchaseCast({"Big", 0}));   // locked
    EXPECT_FALSE(Save().Casts.PurchaseCast({"Tree", 0}));  // not for sale
    EXPECT_FALSE(Save().Casts.PurchaseCast({"Small", 1})); // costs 15
    EXPECT_FALSE(Save().Casts.CanPurchaseCast({"Small", 1}));
    EXPECT_EQ(Clay().Amount(0), 5);

    // Asking whether a cast can be bought takes no clay. A balance equal to the price is enough: 5
    // clay for a price of 5 leaves 0.
    EXPECT_TRUE(Save().Casts.CanPurchaseCast({"Small", 0}));
    EXPECT_EQ(Clay().Amount(0), 5);
    EXPECT_TRUE(Save().Casts.PurchaseCast({"Small", 0}));
    EXPECT_EQ(Clay().Amount(0), 0);
    EXPECT_EQ(Cast("Small", 0).StateOnCurrentHill(), Purchased);

    SetClay(5);
    EXPECT_FALSE(Save().Casts.PurchaseCast({"Small", 0})); // already owned
    EXPECT_EQ(Clay().Amount(0), 5);
}

// A price test of clay < cost lets a price that is not a number through, leaving the clay not a
// number; a negative one would add clay.
TEST_F(CastCollectionTest, ABrokenPriceIsRefusedAndCostsNothing) {
    for (const float price : {-10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(price);
        // The price is read from the mould when buying, so a change made after Start still counts.
        Cast("Small", 0).MouldInfo()->ColourCosts.at(0) = price;
        SetClay(5);
        EXPECT_FALSE(Save().Casts.CanPurchaseCast({"Small", 0}));
        EXPECT_FALSE(Save().Casts.PurchaseCast({"Small", 0}));
        // This also catches a balance that has become NaN, since NaN compares unequal to 5.
        EXPECT_EQ(Clay().Amount(0), 5);
        EXPECT_EQ(Cast("Small", 0).StateOnCurrentHill(), Unlocked);
    }
}

TEST_F(CastCollectionTest, UnlockingActsOnTheCurrentHillOnly) {
    // The result tells whether a state changed: the second call finds Big already unlocked, and
    // Tree is Purchased from the start, so neither has anything to unlock.
    EXPECT_TRUE(Save().Casts.UnlockCastsForMould("Big"));
    EXPECT_FALSE(Save().Casts.UnlockCastsForMould("Big"));
    EXPECT_FALSE(Save().Casts.UnlockCastsForMould("Tree"));
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(1), Unlocked);
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(2), Locked);

    EXPECT_FALSE(Save().Casts.UnlockCast({"Small", 0}));
    current->SetID(2);
    // Unlocking by id touches that colour alone, unlike UnlockCastsForMould; Small_1 stays Locked
    // on hill 2.
    EXPECT_TRUE(Save().Casts.UnlockCast({"Small", 0}));
    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(2), Unlocked);
    EXPECT_EQ(Cast("Small", 1).GetStateOnHill(2), Locked);
}

TEST_F(CastCollectionTest, CompletingAHillRewardsItOnceAndTheLastHillRewardsEveryHill) {
    SetClay(100);
    // Hill 1 has slots for Small_0 and Big_0, so the first purchase leaves it incomplete and the
    // second completes it.
    EXPECT_TRUE(Save().Casts.PurchaseCast({"Small", 0}));
    EXPECT_EQ(hillEvents, 0);
    Save().Casts.UnlockCastsForMould("Big");
    EXPECT_TRUE(Save().Casts.PurchaseCast({"Big", 0}));
    EXPECT_EQ(hillEvents, 1);
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 1);

    // Later changes on a completed hill pay nothing more.
    EXPECT_TRUE(Save().Casts.PurchaseCast({"Small", 1}));
    Cast("Small", 0).SetStateOnCurrentHill(Purchased);
    EXPECT_EQ(hillEvents, 1);
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 1);

    current->SetID(2);
    // The hill itself must be Purchased as well as its creatures, so this is set before the last
    // cast changes state.
    Hill(2).State = Purchased;
    for (const char* mould : {"Small", "Big"}) {
        // Setting the state directly is enough to trigger the completion check; no purchase is
        // needed. Small_1 stays Locked on hill 2 and does not hold completion back.
        Cast(mould, 0).SetStateOnCurrentHill(Purchased);
    }
    // The last hill raises the all-hills event in place of the single-hill one. Its reward goes to
    // both hills: hill 1 rises from 1 to 2 power plays and hill 2 from 0 to 1.
    EXPECT_EQ(hillEvents, 1);
    EXPECT_EQ(allHillsEvents, 1);
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 2);
    EXPECT_EQ(Hill(2).PowerPlaysRemaining, 1);
}

TEST_F(CastCollectionTest, BuyingEverythingSkipsTheRewards) {
    Save().Casts.PurchaseEveything();
    EXPECT_TRUE(Hill(1).Completed());
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(2), Purchased);
    // Everything means what is for sale: the trap keeps its Locked state.
    EXPECT_EQ(Cast("Spikes", 0).GetStateOnHill(1), Locked);
    EXPECT_EQ(hillEvents + allHillsEvents, 0);
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 0);
}

TEST_F(CastCollectionTest, SpawnableCastsFollowLockStatesAndTheHillsSlots) {
    SetClay(5);
    Save().Casts.PurchaseCast({"Small", 0});
    // The expected lists below depend on this purchase, so the test stops here if it failed.
    ASSERT_EQ(Cast("Small", 0).StateOnCurrentHill(), Purchased);
    struct Case {
        bool IgnoreLockState;
        bool AllHillsAtOnce;
        std::vector<std::string> Expected;
    };
    // Small_1 and Big_0 are not owned, so they appear only when lock states are ignored. Spikes_0
    // is listed in all four cases although its state is Locked. Purchasable casts come first, then
    // the rest.
    const Case cases[] = {
        {false, false, {"Small_0", "Tree_0", "Spikes_0"}},
        {true, false, {"Small_0", "Big_0", "Tree_0", "Spikes_0"}},     // Small_1 has no slot here
        {false, true, {"Small_0", "Tree_0", "Spikes_0"}},
        {true, true, {"Small_0", "Small_1", "Big_0", "Tree_0", "Spikes_0"}},
    };
    for (const Case& c : cases) {
        ObstacleCasts casts(8);
        Save().GetCastsForLevel(casts, c.IgnoreLockState, c.AllHillsAtOnce);
        std::vector<std::string> names;
        for (ObstacleCast& cast : casts.List) {
            names.push_back(cast.Id.ToString());
        }
        EXPECT_EQ(names, c.Expected) << "ignore " << c.IgnoreLockState << " all " << c.AllHillsAtOnce;
    }
}

TEST_F(CastCollectionTest, OnlyPurchasableCastsAreStoredWithStatesInHillOrder) {
    const nlohmann::json section = Save().Casts.GetHash();
    ASSERT_EQ(section.size(), 3u);
    // Records are keyed by position in the purchasable list, and the index is stored as text.
    // States are pairs of hill and name, with a bar after each item including the last.
    EXPECT_EQ(section["0"], (nlohmann::json{{"Name", "Small"},
                                            {"Index", "0"},
                                            {"States", "1|Unlocked|2|Locked|3|Locked|4|Locked|5|Locked|"}}));
    EXPECT_EQ(section["2"]["Name"], "Big");
}

TEST_F(CastCollectionTest, RoundTripRestoresEveryStoredState) {
    Cast("Small", 1).SetStateOnHill(2, Purchased);
    Cast("Big", 0).SetStateOnHill(1, Unlocked);
    const nlohmann::json section = Save().Casts.GetHash();

    Save().Casts.CreateCollectionData();
    Save().Casts.Decode(&section, CastFileVersion, false);
    EXPECT_EQ(Save().Casts.GetHash(), section);
    // Equal sections alone would not show a state that was lost before the first one was taken, so
    // one changed state is checked directly.
    EXPECT_EQ(Cast("Small", 1).GetStateOnHill(2), Purchased);
}

TEST_F(CastCollectionTest, DecodingMatchesByMouldAndColourAndKeepsWhatTheFileLacks) {
    // The record keys carry no meaning: "7" and "x" still find their casts by name and index. The
    // index "zero" is no number, so that record must not reach Big_0.
    const nlohmann::json section{
        {"7", {{"Name", "Small"}, {"Index", "0"}, {"States", "1|Purchased|1|Locked|2|Owned|"}}},
        {"x", {{"Name", "Small"}, {"Index", "1"}}},
        {"8", {{"Name", "Gone"}, {"Index", "0"}, {"States", "1|Purchased|"}}},
        {"9", {{"Name", "Big"}, {"Index", "zero"}, {"States", "1|Purchased|"}}},
        {"10", {{"Name", "Big"}, {"Index", "0"}, {"States", "2|Unlocked|9|Purchased|"}}},
    };
    // Differs from the Locked default, so the check below can tell a kept state from a reset one.
    Cast("Small", 1).SetStateOnHill(2, Unlocked);
    Save().Casts.Decode(&section, CastFileVersion, false);

    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(1), Purchased); // the first of a repeated hill
    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(2), Locked);    // an unknown name is Locked
    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(3), Locked);
    EXPECT_EQ(Cast("Small", 1).GetStateOnHill(2), Unlocked); // no states stored
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(1), Locked);     // kept: hill 1 not stored
    EXPECT_EQ(Cast("Big", 0).GetStateOnHill(2), Unlocked);
    EXPECT_EQ(Cast("Big", 0).States.count(9), 0u); // hills the game does not have are not taken
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ignoring saved cast Gone_0: no such mould and colour"));
    EXPECT_EQ(hillEvents + allHillsEvents, 0); // reading never rewards
}

TEST_F(CastCollectionTest, MergingKeepsTheHigherState) {
    Cast("Small", 0).SetStateOnHill(2, Purchased);
    // The file is lower on both hills, Locked against Unlocked and Unlocked against Purchased, so
    // merging must change neither.
    const nlohmann::json section{{"0", {{"Name", "Small"}, {"Index", "0"}, {"States", "1|Locked|2|Unlocked|"}}}};
    Save().Casts.Decode(&section, CastFileVersion, true);
    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(1), Unlocked);
    EXPECT_EQ(Cast("Small", 0).GetStateOnHill(2), Purchased);
}

// Has no SetUp of its own, so a test can give a hill special slots before Start.
class CastSlotTest : public test::RecordsFixture {};

TEST_F(CastSlotTest, ASlotNoMouldMakesCountsAsOwnedAndIsReportedOnce) {
    AddMoulds(StandardMoulds());
    // No mould is called Gone, so nobody could ever buy that creature; if the slot counted as
    // missing, the hill could not be completed.
    AddHill(1, Purchased, [](HillDefinition& hill) { hill.CreatureSlots = {{"Small", 0}, {"Gone", 0}}; });
    Start();
    Cast("Small", 0).SetStateOnHill(1, Purchased);
    EXPECT_TRUE(Hill(1).Completed());
    // Asked a second time to show that the warning is not repeated.
    EXPECT_TRUE(Hill(1).Completed());
    int warnings = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        // The comparison adds 1 for an exact match and 0 otherwise.
        warnings += entry.Message == "Hill 1 has a creature slot for Gone_0, which no monster makes";
    }
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace squelbo
