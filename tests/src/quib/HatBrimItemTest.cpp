/*
 * Pins down what a single shop item answers when asked for its lock state, price, board text,
 * visibility and place in the sort order. Each test starts a shop through the shared fixture,
 * makes items by cast, level or pack number, and then compares their answers with the hill, save,
 * clay and price data. Several tests make the items first and change that data afterwards, which
 * shows that an item looks its answer up when asked. StartShop comes before any item is made.
 */
#include "src/quib/HatBrimFixture.h"

#include "data/CastData.h"
#include "data/HillData.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using HatBrimItemTest = HatBrimFixture;

int Errors(const engine::test::LogCapture& log) { return log.Count(engine::LogLevel::Error); }

// A level up to the hill's stored level is Purchased, the next one is Unlocked and later ones are
// Locked: a stored 1 gives Purchased, Purchased, Unlocked. At -1 the next level is 0, the unlock
// itself. At -4 the next would be -3, which no item has, so everything stays Locked. The pack
// depends on the hill's state and not on its level.
TEST_F(HatBrimItemTest, HillItemsAndPacksReadTheCurrentHillsStoredLevelAndState) {
    StartShop();
    const std::vector<HatBrimItem> items = {HillItem(0), HillItem(1), HillItem(2), PackItem(0)};
    struct Case {
        const char* What;
        LockState HillState;
        int Level;
        std::vector<LockState> States; // levels 0, 1, 2, pack 0
    };
    const Case cases[] = {
        {"locked", Locked, -1, {Unlocked, Locked, Locked, Locked}},
        {"just unlocked", Unlocked, 0, {Purchased, Unlocked, Locked, Unlocked}},
        {"expanded once", Unlocked, 1, {Purchased, Purchased, Unlocked, Unlocked}},
        {"bought out", Purchased, 2, {Purchased, Purchased, Purchased, Unlocked}},
        // A damaged save's level sells no level at all.
        {"level beyond the list", Unlocked, 7, {Purchased, Purchased, Purchased, Unlocked}},
        {"level below locked", Locked, -4, {Locked, Locked, Locked, Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Hill(1).State = c.HillState;
        Hill(1).UpgradeLevel = c.Level;
        std::vector<LockState> states;
        for (const HatBrimItem& item : items) states.push_back(item.LockState());
        EXPECT_EQ(states, c.States);
    }
    // An item of no type counts as Unlocked although it can never be bought, so the lock state
    // alone must not be taken as leave to sell.
    EXPECT_EQ(HatBrimItem().LockState(), Unlocked);
}

TEST_F(HatBrimItemTest, PricesAreTheCurrentHillsAndExactClayBuys) {
    StartShop(); // hill 1, at level 0
    struct Case {
        const char* What;
        HatBrimItem Item;
        float Cost;
    };
    // Halved: casts 10, 30 and 20; levels 20 and 40; the pack 10.
    const Case cases[] = {
        {"Small colour 0", CastItem("Small", 0), 5}, {"Small colour 1", CastItem("Small", 1), 15},
        {"Big", CastItem("Big", 0), 10},             {"level 1", HillItem(1), 10},
        {"level 2", HillItem(2), 20},                {"pack 0", PackItem(0), 5},
    };
    // Clay equal to the price is enough and one less is not: colour 1 of Small can be bought with
    // 15 and not with 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Item.Cost(), c.Cost);
        SetClay(c.Cost);
        EXPECT_TRUE(c.Item.CanAfford());
        SetClay(c.Cost - 1);
        EXPECT_FALSE(c.Item.CanAfford());
    }
    EXPECT_EQ(HatBrimItem().Cost(), -1);
    EXPECT_FALSE(HatBrimItem().CanAfford()) << "a None item is never for sale";

    // A pack or a level the hill lacks is not for sale whatever the clay, and asking does not
    // trouble the databases.
    const HatBrimItem missingPack = PackItem(3);
    const HatBrimItem missingLevel = HillItem(5);
    // Cleared after both items are made, so the error check at the end covers only the questions
    // asked of them.
    log.Clear();
    // The clay equals the price these items report, so a plain test of clay against price would
    // pass. The refusal has to come from knowing that the item is missing.
    SetClay(std::numeric_limits<float>::max());
    for (const HatBrimItem* missing : {&missingPack, &missingLevel}) {
        SCOPED_TRACE(missing->UniqueName());
        EXPECT_FALSE(missing->CanAfford());
        EXPECT_EQ(missing->Cost(), std::numeric_limits<float>::max());
    }
    EXPECT_EQ(missingPack.Info(), "NotEnoughClay");
    log.ExpectNoErrors();
}

// The three prices are NaN, negative and infinite. The negative one matters most: 1000 clay covers
// -20, so comparing the numbers alone would sell the level.
TEST_F(HatBrimItemTest, ABrokenPriceIsNeverAffordableAndReportedOncePerItem) {
    StartShop();
    Hill(1).UpgradeLevel = 0;
    SetClay(1000);
    Cast("Small", 0).MouldInfo()->ColourCosts[0] = std::numeric_limits<float>::quiet_NaN();
    Definition(1).UpgradeLevels[1].Cost = -20;
    Definition(1).PowerPlayPacks[0].Cost = std::numeric_limits<float>::infinity();
    struct Case {
        HatBrimItem Item;
        const char* Error;
    };
    const Case cases[] = {
        {CastItem("Small", 0), "Creature_Small_0"},
        {HillItem(1), "Hill_1_1"},
        {PackItem(0), "Hill_1_PowerPlay_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Error);
        // Each case starts from an empty log, so the count of 1 after two questions means the
        // second one stayed silent.
        log.Clear();
        EXPECT_FALSE(c.Item.CanAfford());
        EXPECT_FALSE(c.Item.CanAfford());
        EXPECT_EQ(Errors(log), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Error));
    }
}

TEST_F(HatBrimItemTest, ACastShowsOnlyOnHillsThatUseIt) {
    StartShop();
    struct Case {
        HatBrimItem Item;
        bool OnHill1, OnHill2;
    };
    const Case cases[] = {
        {CastItem("Small", 0), true, true}, {CastItem("Small", 1), true, false}, {CastItem("Big", 0), true, true},
        {HillItem(2), true, true},          {PackItem(0), true, true},           {HatBrimItem(), false, false},
    };
    // The same items are asked on both hills, so the answer has to come from the current hill.
    // Colour 1 of Small shows on hill 1 only, although colour 0 shows on both: use is decided per
    // colour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item.UniqueName());
        current->SetID(1);
        EXPECT_EQ(c.Item.ShouldBeDisplayed(), c.OnHill1);
        current->SetID(2);
        EXPECT_EQ(c.Item.ShouldBeDisplayed(), c.OnHill2);
    }
}

// The cases fix which condition wins. A locked or owned item keeps its own text even with no clay,
// and only an Unlocked one turns to the clay message: 14 clay against a price of 15. Level numbers
// are shown counting from one, so level 2 of three reads "3 3".
TEST_F(HatBrimItemTest, TheBoardTextFollowsTheItemsStateOnTheCurrentHill) {
    Options options;
    options.Packs = 2; // pack 0 holds 1 play, pack 1 three
    StartShop(options);
    struct Case {
        const char* What;
        HatBrimItem Item;
        int Level;
        float Clay;
        std::string Info;
    };
    // Bought up front, so that the owned case below can run with no clay at all.
    Cast("Big", 0).SetStateOnHill(1, Purchased);
    const Case cases[] = {
        {"unlocked, short of clay", CastItem("Small", 1), 0, 14, "NotEnoughClay"},
        {"locked and short: not a question of clay", HillItem(2), 0, 0, "ExpandHill Meadow 3 3"},
        {"one power play", PackItem(0), 0, 100, "PowerPlay Meadow"},
        {"several", PackItem(1), 0, 100, "PowerPlays 3 Meadow"},
        {"an expansion", HillItem(1), 0, 100, "ExpandHill Meadow 2 3"},
        {"the unlock", HillItem(0), -1, 100, "UnlockHill Meadow"},
        {"any level of a bought-out hill", HillItem(1), 2, 100, "MaxUpgrade Meadow"},
        {"a cast to buy", CastItem("Small", 0), 0, 100, "Mould Small one Meadow"},
        {"a cast owned", CastItem("Big", 0), 0, 0, "MonsterOwnedNew Big one"},
        {"none", HatBrimItem(), 0, 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Hill(1).UpgradeLevel = c.Level;
        SetClay(c.Clay);
        EXPECT_EQ(c.Item.Info(), c.Info);
    }
    Cast("Big", 0).SetStateOnHill(1, Locked);
    EXPECT_EQ(CastItem("Big", 0).Info(), "UnlockMonster Meadow");
}

// Takes the items by value, so the caller's list keeps its order. The sort is stable, so items
// that compare equal stay as they were passed in, and a missing tie-break shows up when the input
// is backwards.
std::vector<std::string> SortedNames(std::vector<HatBrimItem> items) {
    std::stable_sort(items.begin(), items.end());
    std::vector<std::string> names;
    for (const HatBrimItem& item : items) names.push_back(item.UniqueName());
    return names;
}

// Every pair answers both ways round, or a sort could order them differently each time.
void ExpectConsistentOrder(const std::vector<HatBrimItem>& items) {
    for (const HatBrimItem& a : items) {
        // The pairs include each item with itself, where only 0 equals its own negative. The two
        // answers must be exact opposites, so 1 against -2 would fail too.
        for (const HatBrimItem& b : items) {
            EXPECT_EQ(a.CompareTo(b), -b.CompareTo(a)) << a.UniqueName() << " against " << b.UniqueName();
        }
    }
}

// Level 1 costs 10 and colour 0 of Small costs 5, yet the level comes first: the hill's own item
// leads its level whatever the price. Price then orders the casts within that level, 5 before 15.
TEST_F(HatBrimItemTest, SortsByLevelWithTheHillFirstThenPriceThenColourAndPacksLastHighestFirst) {
    Options options;
    options.Packs = 2;
    StartShop(options);
    // Listed backwards, so only the order itself can put them right.
    const std::vector<HatBrimItem> items = {PackItem(0),          PackItem(1),          CastItem("Big", 0), HillItem(2),
                                            CastItem("Small", 1), CastItem("Small", 0), HillItem(1),        HillItem(0)};
    EXPECT_EQ(SortedNames(items),
              (std::vector<std::string>{"Hill_1_0", "Hill_1_1", "Creature_Small_0", "Creature_Small_1", "Hill_1_2",
                                        "Creature_Big_0", "Hill_1_PowerPlay_1", "Hill_1_PowerPlay_0"}));
    ExpectConsistentOrder(items);

    // At one price the colour decides.
    Cast("Small", 1).MouldInfo()->ColourCosts = {10, 10};
    // Passed with colour 1 first, since a stable sort would hide a missing colour rule if they
    // were already in order.
    EXPECT_EQ(SortedNames({CastItem("Small", 1), CastItem("Small", 0)}),
              (std::vector<std::string>{"Creature_Small_0", "Creature_Small_1"}));
}

// With no level to belong to, Big is placed as if level 0 unlocked it, so it comes before level 1
// and the casts of that level, but still after the hill's unlock.
TEST_F(HatBrimItemTest, ACastNoLevelNamesSortsWithLevelZeroAfterTheUnlock) {
    Options options;
    options.Levels = 2; // Big is unlocked by no level
    StartShop(options);
    const std::vector<HatBrimItem> items = {HillItem(1), CastItem("Big", 0), HillItem(0), CastItem("Small", 0)};
    EXPECT_EQ(SortedNames(items), (std::vector<std::string>{"Hill_1_0", "Creature_Big_0", "Hill_1_1", "Creature_Small_0"}));
    ExpectConsistentOrder(items);
}

// A refused call must log one error and leave the item as it was, so the checks after the calls
// look at the names and at fields the wrong maker could have overwritten.
TEST_F(HatBrimItemTest, MakersRefuseAnItemOfAnotherType) {
    StartShop();
    HatBrimItem hill = HillItem(1);
    hill.AddCastData(Cast("Small", 0), {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad hat brim item coding bum face!"));
    HatBrimItem cast = CastItem("Small", 0);
    cast.AddHillData(2);
    cast.AddPowerPlayData(1, nullptr);
    // One error from the hill item and two from the cast. The two expected texts differ only by a
    // comma, which tells the cast maker's message from the other one.
    EXPECT_EQ(Errors(log), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad hat brim item coding, bum face!"));
    EXPECT_EQ(hill.UniqueName(), "Hill_1_1");
    EXPECT_EQ(cast.UniqueName(), "Creature_Small_0");
    // Still 0 and not the 2 passed to AddHillData; likewise the texture survives the null given to
    // AddPowerPlayData.
    EXPECT_EQ(cast.UpgradeLevel, 0);
    EXPECT_NE(cast.Texture, nullptr);
}

// A fresh save replaces every cast record: the item must read the new one, not a kept pointer.
TEST_F(HatBrimItemTest, ACastItemFollowsTheSavesCurrentRecord) {
    StartShop();
    const HatBrimItem item = CastItem("Big", 0);
    Cast("Big", 0).SetStateOnHill(1, Purchased);
    ASSERT_EQ(item.LockState(), Purchased);
    // Puts Big back to Locked in a new record. The item was made before this, so the pointer and
    // state checked next can match only if it finds the record afresh.
    Save().CreateDefaults();
    EXPECT_EQ(item.Cast(), &Cast("Big", 0));
    EXPECT_EQ(item.LockState(), Locked);
}

} // namespace
} // namespace squelbo::test
