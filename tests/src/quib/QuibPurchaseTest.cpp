// A purchase must never take clay without giving the item, never give what it did not charge
// for, never take what the rules refuse, and be on disk at once with its clay.
#include "src/quib/QuibPurchaseFixture.h"

#include "data/CastData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace squelbo::test {
namespace {

// One way for a purchase to be refused: how to bring it about, and what the machine must report.
// One test body serves all the rows.
struct Refusal {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    // Prepares the records and gives the item in front (none for nothing highlighted).
    std::function<const HatBrimItem*(QuibPurchaseFixture&)> Prepare;
    // Not compared when there is no item or the item has no type, so in those two rows the value
    // has no effect.
    LockState ExpectedLock;
    // True in exactly the rows whose lock state is Unlocked. It therefore covers a missing pack
    // and an unusable price as well as too little clay.
    bool TriedWithoutEnoughClay;
};

class QuibRefusalTest : public QuibPurchaseFixture, public testing::WithParamInterface<Refusal> {};

// The table is built before any machine exists, so the rows hold lambdas that run only after
// StartMachine. They reach the records through the singletons because the fixture's own shortcuts
// are protected.
const Refusal refusals[] = {
    {"NothingHighlighted", [](QuibPurchaseFixture&) -> const HatBrimItem* { return nullptr; }, LockState::Locked, false},
    {"AnItemOfNoType",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* { return &t.items.emplace_back(HatBrimItem::ItemType::None); },
     LockState::Locked, false},
    {"ACastNotUnlockedOnThisHill",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // Hill 1 is at level 0 here, and this creature unlocks with the expansion to level 1.
         return &t.MakeCastItem("Creature1B", 0);
     },
     LockState::Locked, false},
    {"AnExpansionBeyondTheNextLevel",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* { return &t.MakeHillItem(2); },
     LockState::Locked, false},
    {"PowerPlaysOfALockedHill",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // The item is given only a pack number and an icon, so it is the current hill that makes
         // this a pack of a locked hill.
         CurrentHill::Instance()->SetID(2);
         return &t.MakePackItem(0);
     },
     LockState::Locked, false},
    {"ACastAlreadyBought",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // Hill 1 owns this creature from the start, so the row needs no preparation.
         return &t.MakeCastItem("Creature1A", 0);
     },
     LockState::Purchased, false},
    {"TheLevelTheHillHas",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* { return &t.MakeHillItem(0); },
     LockState::Purchased, false},
    {"ABoughtOutHill",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         HillData& hill = *SaveData::Instance()->Hills.GetHillByID(1);
         hill.State = LockState::Purchased;
         // The item asks for the top level, which the hill now has. The row above covers an owned
         // level on a hill that can still grow.
         hill.UpgradeLevel = HillDatabase::Instance()->GetDefinitionFromID(1)->MaxUpgradeLevel();
         return &t.MakeHillItem(hill.UpgradeLevel);
     },
     LockState::Purchased, false},
    {"OneClayShort",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // Unlocked first, so that the price is the only thing left to refuse: the creature costs
         // 10 and the clay is set to 9.
         SaveData::Instance()->Casts.GetCast({"Creature1B", 0})->SetStateOnHill(1, LockState::Unlocked);
         SaveData::Instance()->ClayCollected.AllClayColours.at(0).Amount = 9;
         return &t.MakeCastItem("Creature1B", 0);
     },
     LockState::Unlocked, true},
    {"APackTheHillLacks",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // Packs are numbered from 0, so the count itself is the first number past the end. The
         // lock state still says Unlocked, and the refusal has to come from the missing pack.
         const int packs = static_cast<int>(HillDatabase::Instance()->GetDefinitionFromID(1)->PowerPlayPacks.size());
         return &t.MakePackItem(packs);
     },
     LockState::Unlocked, true},
    {"APriceBelowZero",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // Any amount of clay covers a negative price, and subtracting it would add clay, so
         // comparing price with clay is not enough to refuse this one.
         HillDatabase::Instance()->GetDefinitionFromID(1)->UpgradeLevels.at(1).Cost = -150;
         return &t.MakeHillItem(1);
     },
     LockState::Unlocked, true},
    {"APriceThatIsNotANumber",
     [](QuibPurchaseFixture& t) -> const HatBrimItem* {
         // Every ordering comparison with NaN is false, so a test for a price above the clay would
         // let it pass, and subtracting it would turn the clay itself into NaN.
         HillDatabase::Instance()->GetDefinitionFromID(1)->PowerPlayPacks.at(0).Cost = std::numeric_limits<float>::quiet_NaN();
         return &t.MakePackItem(0);
     },
     LockState::Unlocked, true},
};

TEST_P(QuibRefusalTest, ARefusedPurchaseChangesNothingInMemoryOrOnDisk) {
    const Refusal& refusal = GetParam();
    StartMachine();
    const HatBrimItem* item = refusal.Prepare(*this);
    Highlight(item);
    // With nothing highlighted there is no item to ask, and an item of no type has no lock state
    // worth comparing.
    if (item != nullptr && item->Type != ItemType::None) {
        ASSERT_EQ(item->LockState(), refusal.ExpectedLock);
    }
    // The count the shop records each time it turns interactive again, as if the records had
    // been so when it opened.
    CurrentHill::Instance()->ProgressData()->LastSeenNumberAffordableItems = QuibController::NumAffordableItems();
    // Saved after the preparation, so the file agrees with memory and no save is pending; any
    // later difference comes from the purchase.
    SaveNow();
    const Snapshot before = Take();
    // Taken as a starting count, because the recorder has been running since before the machine
    // started.
    const int successes = PostsOf("QuibNoseSuccess");
    int purchases = 0;
    // The lambda counts into a local by reference. The connection is declared after that local and
    // so is destroyed before it.
    auto connection = QuibController::SuccessfulPurchaseEvent.SubscribeScoped([&purchases] { ++purchases; });

    machine->TryToBuyHighlightItem();

    // A refusal goes through the same chewing state as a purchase.
    EXPECT_EQ(machine->CurrentState(), QuibController::State::Chewing);
    EXPECT_EQ(machine->TriedToBuyWithoutEnoughClay(), refusal.TriedWithoutEnoughClay);
    EXPECT_FALSE(Save().NeedToSave());
    EXPECT_TRUE(Take() == before) << "a section or the file changed";
    // Long enough for the chewing to end, so the checks below also catch a change made on the way
    // back to interactive.
    RunFor(1);
    EXPECT_EQ(PostsOf("QuibNoseFail"), 2) << "with its animation and on its own";
    EXPECT_EQ(PostsOf("QuibNoseSuccess"), successes);
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(machine->CurrentState(), QuibController::State::Interactive);
    EXPECT_TRUE(Take() == before) << "a section or the file changed while the machine chewed";
}

INSTANTIATE_TEST_SUITE_P(Cases, QuibRefusalTest, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.Name); });

// One purchase that must go through, with its price and a check of what it gave.
struct Success {
    const char* Name;
    std::function<const HatBrimItem&(QuibPurchaseFixture&)> Prepare;
    // Subtracted from StartClay, so Prepare must leave the clay alone.
    float Price;
    // Runs twice, first on memory and then on the records read back from the file, so it must only
    // read. The count it gets is taken after Prepare and before the purchase.
    std::function<void(QuibPurchaseFixture&, int powerPlaysBefore)> ExpectGranted;
};

class QuibSuccessTest : public QuibPurchaseFixture, public testing::WithParamInterface<Success> {};

// Prices worked out by hand from the shipped content, halved and floored outside the
// free-to-play economy.
const Success successes[] = {
    {"Hill1Level1",
     [](QuibPurchaseFixture& t) -> const HatBrimItem& { return t.MakeHillItem(1); }, 50,
     [](QuibPurchaseFixture&, int) {
         const HillData& hill = *SaveData::Instance()->Hills.GetHillByID(1);
         EXPECT_EQ(hill.UpgradeLevel, 1);
         EXPECT_EQ(hill.State, LockState::Unlocked);
         // The expansion makes the creature available but does not give it: Unlocked, not
         // Purchased.
         EXPECT_EQ(SaveData::Instance()->Casts.GetCast({"Creature1B", 0})->GetStateOnHill(1), LockState::Unlocked);
     }},
    {"Pack0",
     [](QuibPurchaseFixture& t) -> const HatBrimItem& { return t.MakePackItem(0); }, 50,
     [](QuibPurchaseFixture&, int before) {
         EXPECT_EQ(SaveData::Instance()->Hills.GetHillByID(1)->PowerPlaysRemaining, before + 3);
     }},
    // Never seen before the buy: the machine's count afterwards is what the record keeps.
    {"Pack0FromAnUnseenShop",
     [](QuibPurchaseFixture& t) -> const HatBrimItem& {
         SaveData::Instance()->Hills.GetHillByID(1)->LastSeenNumberAffordableItems = -1;
         return t.MakePackItem(0);
     },
     50,
     [](QuibPurchaseFixture&, int before) {
         const HillData& hill = *SaveData::Instance()->Hills.GetHillByID(1);
         EXPECT_EQ(hill.PowerPlaysRemaining, before + 3);
         // The count is worked out afresh with the 50 clay already spent. On the second run it
         // comes from the loaded records and must still match the stored one.
         EXPECT_EQ(hill.LastSeenNumberAffordableItems, QuibController::NumAffordableItems());
     }},
    {"Creature1BColour0",
     [](QuibPurchaseFixture& t) -> const HatBrimItem& {
         // At level 0 the creature is still locked, so it is unlocked here without buying the
         // expansion.
         SaveData::Instance()->Casts.GetCast({"Creature1B", 0})->SetStateOnHill(1, LockState::Unlocked);
         return t.MakeCastItem("Creature1B", 0);
     },
     10,
     [](QuibPurchaseFixture&, int) {
         EXPECT_EQ(SaveData::Instance()->Casts.GetCast({"Creature1B", 0})->GetStateOnHill(1), LockState::Purchased);
     }},
};

TEST_P(QuibSuccessTest, APurchasePaysGrantsAndIsOnDiskAtOnce) {
    const Success& success = GetParam();
    StartMachine();
    const HatBrimItem& item = success.Prepare(*this);
    Highlight(&item);
    // Puts the state before the purchase in the file, so what ReadBack finds later can only have
    // been written by the purchase.
    SaveNow();
    ASSERT_TRUE(machine->CurrentItemData().CanPurchase());
    const int powerPlays = Hill().PowerPlaysRemaining;
    int purchases = 0;
    const HatBrimItem* bought = nullptr;
    auto connection = QuibController::SuccessfulPurchaseEvent.SubscribeScoped([&purchases] { ++purchases; });
    auto itemConnection =
        QuibController::SuccessfulPurchaseItemEvent.SubscribeScoped([&bought](const HatBrimItem& which) { bought = &which; });

    machine->TryToBuyHighlightItem();

    EXPECT_EQ(Clay(), StartClay - success.Price);
    success.ExpectGranted(*this, powerPlays);
    EXPECT_EQ(machine->CurrentState(), QuibController::State::Chewing);
    EXPECT_EQ(PostsOf("QuibNoseSuccess"), 2) << "with its animation and on its own";
    EXPECT_EQ(PostsOf("QuibNoseFail"), 0);
    EXPECT_EQ(purchases, 1);
    // Compares addresses: the event must hand over the highlighted item itself, not a copy.
    EXPECT_EQ(bought, &item);
    EXPECT_TRUE(Save().Progress.HavePressedGoodQuibItem.Set);
    EXPECT_FALSE(Save().NeedToSave()) << "written at once";

    // Must be taken before ReadBack, which overwrites the records in memory.
    const nlohmann::json inMemory = Save().GetHash();
    EXPECT_EQ(ReadBack(), inMemory) << "the file holds the clay and the item together";
    // Memory now holds what the file held, so the same two checks now test the file: for a price
    // of 50, 950 clay and the item.
    EXPECT_EQ(Clay(), StartClay - success.Price);
    success.ExpectGranted(*this, powerPlays);
    // Last, so that errors logged while loading count too.
    log.ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Types, QuibSuccessTest, testing::ValuesIn(successes),
                         [](const testing::TestParamInfo<Success>& info) { return std::string(info.param.Name); });

class QuibPurchaseTest : public QuibPurchaseFixture {
protected:
    // Hill 1 bought out with every creature but the last: Creature1B colour 0, unlocked.
    void LeaveOneCreature() {
        HillData& hill = Hill();
        hill.State = LockState::Purchased;
        hill.UpgradeLevel = Definition().MaxUpgradeLevel();
        // Marks every creature slot as bought, Creature1B colour 0 among them, and passes over
        // slots without a cast record.
        for (const CastId& slot : Definition().CreatureSlots) {
            if (CastData* cast = Save().Casts.GetCast(slot)) cast->SetStateOnHill(1, LockState::Purchased);
        }
        // Has to follow the loop, which would otherwise mark this one as bought again.
        Cast("Creature1B", 0).SetStateOnHill(1, LockState::Unlocked);
    }
};

TEST_F(QuibPurchaseTest, ClayThatExactlyCoversThePriceBuysAndLeavesNone) {
    StartMachine();
    // The other side of the row that is one clay short: a price of 10 is refused at 9 and accepted
    // at 10.
    SetClay(10);
    Cast("Creature1B", 0).SetStateOnHill(1, LockState::Unlocked);
    Highlight(&MakeCastItem("Creature1B", 0));
    machine->TryToBuyHighlightItem();
    EXPECT_EQ(Clay(), 0);
    EXPECT_EQ(Cast("Creature1B", 0).GetStateOnHill(1), LockState::Purchased);
}

TEST_F(QuibPurchaseTest, TheCastThatCompletesAHillGivesItsPowerPlayInTheSameFile) {
    StartMachine();
    LeaveOneCreature();
    Highlight(&MakeCastItem("Creature1B", 0));
    SaveNow();
    // Read after the hill is prepared, so the difference below is only what the completing
    // purchase gives.
    const int powerPlays = Hill().PowerPlaysRemaining;
    int completions = 0;
    auto connection = CastData::CastPurchaseCompletesHillEvent.SubscribeScoped([&completions] { ++completions; });

    machine->TryToBuyHighlightItem();

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Hill().PowerPlaysRemaining, powerPlays + 1);
    EXPECT_EQ(PostsOf("HillComplete"), 1);
    EXPECT_EQ(Clay(), StartClay - 10);
    ReadBack();
    // Looked up again after ReadBack, so the power play, the creature and the payment are all
    // checked as the file has them.
    EXPECT_EQ(Hill().PowerPlaysRemaining, powerPlays + 1);
    EXPECT_EQ(Cast("Creature1B", 0).GetStateOnHill(1), LockState::Purchased);
    EXPECT_EQ(Clay(), StartClay - 10);
    log.ExpectNoErrors();
}

TEST_F(QuibPurchaseTest, AFailedWriteKeepsTheOldFileAndTheNextSaveWritesBoth) {
    StartMachine();
    Highlight(&MakePackItem(0));
    SaveNow();
    const Snapshot before = Take();
    const int powerPlays = Hill().PowerPlaysRemaining;

    // Armed after SaveNow, whose own write would otherwise use up the failure. Only one write
    // fails, so the later save can succeed.
    engine::Files::FailNextWrite(SavePath());
    machine->TryToBuyHighlightItem();

    // Only the file is compared, because the purchase stands in memory: the clay there is already
    // 950.
    EXPECT_EQ(Take().File, before.File) << "the old file stays whole";
    // The pending save is what makes SaveIfNeeded write below; were it cleared here, the purchase
    // would stay in memory only.
    EXPECT_TRUE(Save().NeedToSave());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Saving progress failed"));
    EXPECT_EQ(Clay(), StartClay - 50);

    Save().SaveIfNeeded();
    EXPECT_FALSE(Save().NeedToSave());
    ReadBack();
    EXPECT_EQ(Clay(), StartClay - 50);
    EXPECT_EQ(Hill().PowerPlaysRemaining, powerPlays + 3);
}

} // namespace
} // namespace squelbo::test
