/*
 * Drives the shop wheel through simulated touches and frames, and checks which item stands in
 * front, where the wheel rests and what it reports. The item list is sorted and repeated to cover
 * the wheel's 14 slots; a tap, drag or flick turns the wheel, and the slot nearest the front moves
 * a window along that list. The front index is saved with the hill and read back when the machine
 * changes state. The order is StartShop, BuildBrim, then a first Step; most tests use ShowBrim to
 * begin with a wheel that is ready for input.
 */
#include "src/quib/HatBrimFixture.h"

#include "data/HillData.h"
#include "quib/QuibController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using HatBrimTest = HatBrimFixture;

std::vector<std::string> UniqueNames(const std::vector<const HatBrimItem*>& items) {
    std::vector<std::string> names;
    for (const HatBrimItem* item : items) names.push_back(item->UniqueName());
    return names;
}

TEST_F(HatBrimTest, StartsHiddenWithItemsListedOnceAndTheHillsItemsSorted) {
    StartShop();
    BuildBrim();
    int highlights = 0;
    const HatBrimItem* front = nullptr;
    // Subscribed before the first Step, because the start itself raises the event counted below.
    // The connection is declared after the variables its handler refers to, so it is destroyed
    // before them.
    auto connection = HatBrim::NewHighlightEvent.SubscribeScoped([&](const HatBrimItem* item) {
        ++highlights;
        front = item;
    });
    Step();

    EXPECT_FALSE(brim->GetObject().ActiveSelf());
    EXPECT_FALSE(brim->GetObject().FindDescendant("Character_14")->ActiveSelf());
    // Casts, then the first hill's levels, then the current hill's packs.
    std::vector<ItemType> types;
    for (const HatBrimItem& item : brim->Items()) types.push_back(item.Type);
    EXPECT_EQ(types, (std::vector<ItemType>{ItemType::Cast, ItemType::Cast, ItemType::Cast, ItemType::Hill, ItemType::Hill,
                                            ItemType::Hill, ItemType::PowerPlay}));
    const std::vector<std::string> sorted = {"Hill_1_0", "Hill_1_1", "Creature_Small_0", "Creature_Small_1",
                                             "Hill_1_2", "Creature_Big_0",   "Hill_1_PowerPlay_0"};
    // Seven items are too few for 14 slots, so the sorted list appears twice over, as pointers to
    // the same items and not as copies.
    std::vector<std::string> twice = sorted;
    twice.insert(twice.end(), sorted.begin(), sorted.end());
    EXPECT_EQ(UniqueNames(brim->DisplayItems()), twice);
    EXPECT_EQ(highlights, 1);
    EXPECT_EQ(front, brim->DisplayItems()[0]);
    EXPECT_EQ(brim->WheelAngle(), 0) << "the wheel rests until it is shown";
    ExpectWindow(0);
    EXPECT_EQ(brim->Tile(0).TileObject->Parent()->GetTransform().LocalScale(), engine::Vector3::One * 1.15f);

    // Showing the hat does not move the wheel by itself; the Step after it brings the angle from 0
    // to 78, the rest angle of slot 0.
    brim->DisplayHat(true);
    EXPECT_TRUE(brim->GetObject().FindDescendant("Character_14")->ActiveInHierarchy());
    Step();
    EXPECT_EQ(brim->WheelAngle(), 78) << "no snap running: straight to the front tile";
    log.ExpectNoErrors();
}

// The machine may show the hat before the wheel's first start flush; the start must not hide it.
TEST_F(HatBrimTest, AHatShownBeforeTheWheelStartsStaysShown) {
    StartShop();
    BuildBrim();
    brim->DisplayHat(true);
    // Showing the hat has to build the list at once, before any frame has run. The Step that
    // follows must not build it again, or there would be 14 items instead of 7.
    EXPECT_EQ(brim->DisplayItems().size(), 14u);
    Step();
    EXPECT_TRUE(brim->GetObject().ActiveInHierarchy());
    EXPECT_EQ(brim->Items().size(), 7u) << "built once";
}

// Items is the number of different items in the shop and Shown the length of the list once it has
// been repeated.
struct FillUp {
    int Items;
    std::size_t Shown;
};

class HatBrimFillUpTest : public HatBrimFixture, public testing::WithParamInterface<FillUp> {};

TEST_P(HatBrimFillUpTest, FillsTheDisplayListUpToWholeRepeatsCoveringTheWheel) {
    Options options;
    options.Casts = false;
    options.Levels = 1;
    // The one hill level counts as an item, so packs make up the rest: 7 items means 6 packs.
    options.Packs = GetParam().Items - 1;
    StartShop(options);
    BuildBrim(options);
    Step();
    const auto& shown = brim->DisplayItems();
    ASSERT_EQ(shown.size(), GetParam().Shown);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Compares pointers, so a repeat must be the same item object. With 3 items, entry 4 has
        // to be entry 1 again.
        EXPECT_EQ(shown[i], shown[i % static_cast<std::size_t>(GetParam().Items)]) << i;
    }
    ExpectWindow(0);
}

// The list is repeated whole until it reaches at least 14, so that no item is cut off at the seam:
// 3 items go round five times to 15, and 13 need a second round to 26. Exactly 14 need no repeat.
INSTANTIATE_TEST_SUITE_P(ItemCounts, HatBrimFillUpTest,
                         testing::Values(FillUp{1, 14}, FillUp{3, 15}, FillUp{4, 16}, FillUp{5, 15}, FillUp{7, 14},
                                         FillUp{13, 26}, FillUp{14, 14}),
                         [](const auto& info) { return std::to_string(info.param.Items) + "Items"; });

// Errors holds the full list in the order logged, so an extra, missing or reordered message fails
// the case.
struct BrokenBrim {
    const char* What;
    ShopOptions Options;
    std::vector<std::string> Errors;
};

BrokenBrim Broken(const char* what, const std::function<void(ShopOptions&)>& breakIt, std::vector<std::string> errors) {
    ShopOptions options;
    breakIt(options);
    return {what, options, std::move(errors)};
}

class HatBrimBrokenTest : public HatBrimFixture, public testing::WithParamInterface<BrokenBrim> {};

// The reset, tap and frame come before the errors are gathered. A part whose absence was reported
// again on each use would therefore make the list too long.
TEST_P(HatBrimBrokenTest, MissingPartsAreReportedAndTheRestStillWorks) {
    ShowBrim(GetParam().Options);
    // The shop still lists, turns where it can and refreshes the tiles it has, reporting nothing again.
    EXPECT_EQ(brim->DisplayItems().size(), 14u);
    brim->ResetWheel();
    Tap(26.5f, true);
    Step();
    EXPECT_NE(brim->CurrentHighlightItem(), nullptr);
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
        if (entry.Level == engine::LogLevel::Error) errors.push_back(entry.Message);
    }
    EXPECT_EQ(errors, GetParam().Errors);
}

// Icons are reported per item and not per picture, which is why Small appears twice, once for each
// colour. The three casts, three levels and one pack give seven messages.
INSTANTIATE_TEST_SUITE_P(
    Parts, HatBrimBrokenTest,
    testing::Values(
        Broken("NoSpinObject", [](ShopOptions& o) { o.SpinObject = false; },
               {"HatBrimModel object not found in children of HatBrim"}),
        Broken("NoShadow", [](ShopOptions& o) { o.ShadowMaterial = false; },
               {"Material path not found for Brim item shadow :Obstacles/Materials/ObstacleShadowMaterial"}),
        Broken("NoTile", [](ShopOptions& o) { o.MissingTiles = {4}; }, {"Missing Character_05 object in HatBrim"}),
        Broken("NoFrames", [](ShopOptions& o) { o.FrameMaterials = false; },
               {"Error Loading Tile Material!", "Error Loading Tile Material!", "Error Loading Tile Material!"}),
        Broken("NoIcons", [](ShopOptions& o) { o.Icons = false; },
               {"Couldn't find Monster Icon Small for Small", "Couldn't find Monster Icon Small for Small",
                "Couldn't find Monster Icon Big for Big", "Couldn't find Hill Icon DurIzevid/HillIcons/HillUpgrade0",
                "Couldn't find Hill Icon DurIzevid/HillIcons/HillUpgrade1",
                "Couldn't find Hill Icon DurIzevid/HillIcons/HillUpgrade2",
                "Couldn't find Powerplay Icon for DurIzevid/PowerPlayIcons/PowerPlayQuib"})),
    [](const auto& info) { return std::string(info.param.What); });

TEST_F(HatBrimTest, AnEmptyListShowsBlankTilesAndRaisesNothing) {
    Options options;
    options.Casts = false;
    options.Levels = 0;
    options.Packs = 0;
    StartShop(options);
    BuildBrim(options);
    int events = 0;
    // Both events share one counter, so a single 0 at the end covers the start, the showing and
    // the tap.
    auto highlight = HatBrim::NewHighlightEvent.SubscribeScoped([&](const HatBrimItem*) { ++events; });
    auto chosen = HatBrim::NewHighlightChosenEvent.SubscribeScoped([&] { ++events; });
    Step();
    brim->DisplayHat(true);
    Tap(26.5f, true);
    // Gives the snap started by the tap time to finish, in case its end raises an event or reads
    // the empty list.
    for (int frame = 0; frame < 25; ++frame) Step();

    EXPECT_TRUE(brim->DisplayItems().empty());
    EXPECT_EQ(brim->CurrentHighlightItem(), nullptr);
    EXPECT_EQ(brim->GetNumAffordableItems(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(brim->HighlightSlot(), 1) << "the wheel still turns";
    EXPECT_EQ(brim->Tile(1).CostText->GetTextMesh()->Text, "");
    EXPECT_EQ(brim->Tile(1).Material->MainTexture(), nullptr);
}

TEST_F(HatBrimTest, NearestSlotTiesGoToTheLowerSlot) {
    ShowBrim();
    // Slots 0, 1 and 13 rest at 78, 51 and 105.5 degrees. At 64.5 both neighbours are 13.5 away
    // and slot 0 wins; at 64.4 slot 1 is nearer, 13.4 against 13.6. Slot 0 also wins its tie with
    // 13, because the lower number counts and not the direction. An angle past a full turn is
    // wrapped: 438 is 78 again.
    struct Case {
        float Angle;
        int Slot;
    };
    // Halfway between slots 0 and 1, 1 and 2, 2 and 3 across 0 degrees, 13 and 0; then near misses.
    for (const Case& c : {Case{64.5f, 0}, Case{38, 1}, Case{12, 2}, Case{91.75f, 0}, Case{64.4f, 1}, Case{91.8f, 13},
                          Case{-1, 3}, Case{438, 0}}) {
        EXPECT_EQ(brim->NearestSlot(c.Angle), c.Slot) << c.Angle;
    }
}

// The list index moves by the signed slot distance and wraps at the list's own length. From slot 1
// to 13 is two back, so index 1 becomes -1 and wraps to 15. Seven slots are the same either way;
// the sign then follows the slot numbers, so going to 7 and back returns to index 0.
TEST_F(HatBrimTest, TheWindowSlidesTheShorterWayRoundTheWheel) {
    Options options;
    options.Packs = 2; // eight items, shown twice: the list wraps at 16, not at the wheel's 14
    ShowBrim(options);
    ASSERT_EQ(brim->DisplayItems().size(), 16u);
    struct Move {
        int Slot;
        int FrontIndex;
    };
    // 13 -> 0 is one step forwards; 0 -> 7 seven forwards, 7 -> 0 seven back, 0 -> 9 five back, 9 -> 3 six back.
    const Move moves[] = {{1, 1}, {13, 15}, {0, 0}, {7, 7}, {0, 0}, {9, 11}, {3, 5}};
    for (const Move& move : moves) {
        SCOPED_TRACE(move.Slot);
        TapToSlot(move.Slot);
        ASSERT_EQ(brim->HighlightSlot(), move.Slot);
        ExpectWindow(move.FrontIndex);
        // What is saved is the index into the list and not the slot: at slot 9 it is 11.
        EXPECT_EQ(current->ProgressData()->LastQuibItem, move.FrontIndex);
    }
}

// A tap turns the wheel by the tapped angle and then snaps to the nearest slot. From 78 a tap on
// the right gives 51.5, so the target is 51; from 51 a tap on the left gives 77.5, so the target
// is 78.
TEST_F(HatBrimTest, TapsEitherSideOfTheMiddleTurnOppositeWays) {
    ShowBrim();
    int chosen = 0;
    auto connection = HatBrim::NewHighlightChosenEvent.SubscribeScoped([&] { ++chosen; });

    // The same point of the brim, 26.5 degrees from the front: right of the middle turns by -26.5.
    Tap(26.5f, true);
    EXPECT_EQ(brim->HighlightSlot(), 1);
    EXPECT_EQ(brim->TargetRotation, 51);
    EXPECT_TRUE(Save().Progress.HasSpunQuib.Set);
    // The front tile stands out.
    EXPECT_EQ(brim->Tile(1).TileObject->Parent()->GetTransform().LocalScale(), engine::Vector3::One * 1.15f);
    EXPECT_EQ(brim->Tile(0).TileObject->Parent()->GetTransform().LocalScale(), engine::Vector3::One);
    // The first snap has to finish here, since the next tap turns from wherever the wheel then
    // stands.
    for (int frame = 0; frame < 25; ++frame) Step();
    Tap(26.5f, false);
    EXPECT_EQ(brim->HighlightSlot(), 0);
    EXPECT_EQ(brim->TargetRotation, 78);
    // No frame loop follows the second tap, so the choice is announced when the snap begins and
    // not when it lands.
    EXPECT_EQ(chosen, 2);
}

// The drag is measured from where the touch began and not from the last frame: 78 + 30 gives 108,
// and moving to the other side gives 78 - 40 = 38. Which side the cursor is on, compared with the
// press, decides the sign.
TEST_F(HatBrimTest, ADragTurnsTheWheelWithTheFingerAndTicksPerNewFrontTileWhileInteractive) {
    ShowBrim();
    QuibController::StateChangeEvent.Raise(QuibController::State::Interactive);
    const float middle = ScreenWidth() / 2;

    Press(middle, BrimPoint(0));
    // Right by 30 degrees: past slot 13 (105.5) from slot 0 (78).
    InputFrame(middle + 20, true, BrimPoint(30));
    Step();
    EXPECT_NEAR(brim->WheelAngle(), 108, 0.01f);
    EXPECT_EQ(brim->HighlightSlot(), 13);
    EXPECT_EQ(PostsOf("QuibSpin"), 1);
    EXPECT_FALSE(brim->ReadyToChoose());
    // Back left of where it started, by 40 degrees: slot 1 (51).
    InputFrame(middle - 20, true, BrimPoint(40));
    Step();
    EXPECT_NEAR(brim->WheelAngle(), 38, 0.01f);
    EXPECT_EQ(brim->HighlightSlot(), 1);
    // Going from slot 13 to slot 1 passes slot 0 within one frame, yet adds one tick only: the
    // front tile is compared once per frame.
    EXPECT_EQ(PostsOf("QuibSpin"), 2);

    // The drag goes on across the change of state, so the wheel must still follow the finger while
    // the sound stops.
    QuibController::StateChangeEvent.Raise(QuibController::State::ZoomedOut);
    InputFrame(middle + 20, true, BrimPoint(30));
    Step();
    EXPECT_EQ(brim->HighlightSlot(), 13);
    EXPECT_EQ(PostsOf("QuibSpin"), 2) << "silent once zoomed out";
}

class HatBrimTouchTest : public HatBrimFixture, public testing::WithParamInterface<bool> {};

// The brim angle stays at 26.5 throughout, so the drag itself does not turn the wheel. Only the
// sideways movement, 10 or 200 pixels, separates the tap from the flick.
TEST_P(HatBrimTouchTest, ATouchLeavingTheBrimEndsAtOnceAsATapOrAFlick) {
    const bool flick = GetParam();
    ShowBrim();
    const float x = ScreenWidth() * 0.75f;
    const float moved = flick ? 200 : 10; // pixels right in the frame before the cursor leaves the brim
    Press(x, BrimPoint(26.5f));
    InputFrame(x + moved, true, BrimPoint(26.5f));
    // The cursor is now off the brim with the button still down. The touch has to end on this
    // frame, without waiting for the release.
    InputFrame(x + moved, false, {});
    EXPECT_FALSE(brim->SpinTouchOn);
    EXPECT_TRUE(SquelboInput::HatBrimAction()) << "still held";
    EXPECT_EQ(brim->Spinning, flick);
    // Worked through, 200 pixels are 0.15625 of the width, which is 3.125 widths a second, or
    // 0.78125 after the filter. Out of 4 that gives 140.625 of the 720 degrees a second.
    if (flick) {
        // 200 px / 1280 / 0.05 s x 0.25 screen widths a second, of the 4 for the fastest spin: off the
        // brim the speed is not filtered again.
        EXPECT_NEAR(brim->SpinSpeed, 720 * (200 / 1280.0f / FrameTime * 0.25f) / 4, 0.01f);
        EXPECT_EQ(brim->SpinDirection, 1);
    } else {
        EXPECT_EQ(brim->HighlightSlot(), 1) << "a tap 26.5 degrees right of the front";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, HatBrimTouchTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Flick" : "Tap"; });

struct Flick {
    const char* What;
    int StillFrames; // held still before the release, so the filtered speed decays
    bool SpinsOn;
};

class HatBrimFlickTest : public HatBrimFixture, public testing::WithParamInterface<Flick> {};

// Both flicks begin to spin on release. The quick one is still spinning after a frame, while the
// slow one has already gone over to its snap; either way a single choice is announced.
TEST_P(HatBrimFlickTest, AFlickSlowsToASnapWithinTwoSecondsAndASlowOneSnapsAtOnce) {
    ShowBrim();
    int chosen = 0;
    auto connection = HatBrim::NewHighlightChosenEvent.SubscribeScoped([&] { ++chosen; });
    const float x = ScreenWidth() / 2;
    Press(x, BrimPoint(0));
    InputFrame(x - 200, true, BrimPoint(0));
    for (int frame = 0; frame < GetParam().StillFrames; ++frame) InputFrame(x - 200, true, BrimPoint(0));
    Release(x - 200, BrimPoint(0));
    ASSERT_TRUE(brim->Spinning);
    EXPECT_EQ(brim->SpinDirection, -1);
    // The loop below gives up three seconds after this moment, so a spin that never stops fails
    // the test instead of hanging it.
    const float started = engine::Time::Now();
    Step();
    EXPECT_EQ(brim->Spinning, GetParam().SpinsOn) << "a slow flick's speed is at most 5 degrees a second at once";
    while (brim->Spinning && engine::Time::Now() < started + 3) Step();
    EXPECT_LE(engine::Time::Now() - started, 2.0f);
    EXPECT_EQ(chosen, 1);
    // The spin may end at any angle, but the snap must aim at the exact rest angle of the front
    // slot, or small errors would add up from turn to turn.
    EXPECT_EQ(brim->TargetRotation, brim->SlotRotations[static_cast<std::size_t>(brim->HighlightSlot())]);
}

INSTANTIATE_TEST_SUITE_P(Speeds, HatBrimFlickTest, testing::Values(Flick{"Quick", 0, true}, Flick{"Slow", 5, false}),
                         [](const auto& info) { return std::string(info.param.What); });

// The steps add up to 0.95 s just before the last check that the wheel is not there yet, and to 1
// s with the next one. The landing is compared exactly, and one more step shows that the wheel
// does not run past 51.
TEST_F(HatBrimTest, TheSnapLandsExactlyOneSecondAfterItStarts) {
    ShowBrim();
    Tap(26.5f, true); // to slot 1 at 51 degrees
    const float from = brim->WheelAngle();
    ASSERT_EQ(from, 78);
    // Each frame covers its share of what is left: after 0.25 s a quarter of the whole turn.
    Step(0.25f);
    EXPECT_FLOAT_EQ(brim->WheelAngle(), 78 - 27 * 0.25f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_NE(brim->WheelAngle(), 51);
    Step(0.2f);
    EXPECT_NE(brim->WheelAngle(), 51);
    Step(0.05f);
    EXPECT_EQ(brim->WheelAngle(), 51);
    Step(0.05f);
    EXPECT_EQ(brim->WheelAngle(), 51);
}

// Freezing does not stop the spin on the spot; the next Step does. While frozen a press starts no
// touch, but the wheel still notes that the cursor is over it.
TEST_F(HatBrimTest, AFrozenWheelIgnoresTouchesAndEndsItsSpin) {
    ShowBrim();
    brim->StartSpinning(300, true);
    Step();
    ASSERT_TRUE(brim->Spinning);
    brim->FreezeSpinner();
    Step();
    EXPECT_FALSE(brim->Spinning) << "its spin ends on the next frame";
    Press(ScreenWidth() / 2, BrimPoint(0));
    EXPECT_FALSE(brim->SpinTouchOn);
    EXPECT_TRUE(brim->MouseOverSpinner);
    brim->UnFreezeSpinner();
    // The press made while frozen is still held, so it is let go first and the next one counts as
    // a new touch.
    Release(ScreenWidth() / 2, BrimPoint(0));
    Press(ScreenWidth() / 2, BrimPoint(0));
    EXPECT_TRUE(brim->SpinTouchOn);
}

// With plenty of clay all four Unlocked items count; with 9 only the two that cost 5 do. The
// display list holds each item twice, so counting from it would give 8 instead of 4.
TEST_F(HatBrimTest, AffordableItemsCountOnlyAfterTheFirstFinishedRun) {
    struct Case {
        bool Finished;
        float Clay;
        int Count;
    };
    // Hill 1 at level 0: level 1 (10), Small's colours (5 and 15) and pack 0 (5) are Unlocked; level 2
    // and Big are Locked, level 0 owned.
    ShowBrim();
    Hill(1).UpgradeLevel = 0;
    for (const Case& c : {Case{false, 1e6f, 0}, Case{true, 1e6f, 4}, Case{true, 9, 2}, Case{true, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Finished << " " << c.Clay);
        Save().Progress.FinishedOneLevel.Set = c.Finished;
        SetClay(c.Clay);
        EXPECT_EQ(brim->GetNumAffordableItems(), c.Count);
        // The static count goes through the machine, which does not exist here, so it has to give
        // 0 even while the brim's own count is 4.
        EXPECT_EQ(QuibController::NumAffordableItems(), 0) << "no machine";
    }
}

TEST_F(HatBrimTest, APurchaseRefreshesTheTilesAndKeepsTheWindow) {
    ShowBrim();
    Hill(1).UpgradeLevel = 0;
    SetClay(100);
    brim->ResetWheel();
    // After the reset, slot and list index agree, so slot 2 shows entry 2 of the sorted list.
    TapToSlot(2); // Small colour 0
    const HatBrimItem* front = brim->CurrentHighlightItem();
    ASSERT_EQ(front->UniqueName(), "Creature_Small_0");
    const HatBrimItemObject& tile = brim->Tile(2);
    EXPECT_EQ(tile.CostText->GetTextMesh()->Text, "5");

    ASSERT_TRUE(Save().Casts.PurchaseCast({"Small", 0}));
    // The tile is read straight after this call with no Step between, so the refresh has to happen
    // within the call.
    Save().MarkAsNeedToSave(true);
    EXPECT_EQ(tile.CostText->GetTextMesh()->Text, "Owned");
    EXPECT_EQ(brim->HighlightSlot(), 2);
    // The same pointer as before the purchase, so the items must not be rebuilt or moved by the
    // refresh.
    EXPECT_EQ(brim->CurrentHighlightItem(), front);
    ExpectWindow(2);
    EXPECT_EQ(Hill(1).LastQuibItem, 2) << "the save written with the purchase holds the front item";
}

// In C++ the remainder of a negative number is negative, so -15 % 14 is -1 and needs 14 added to
// reach 13. 1000003 leaves 11. The lowest int leaves -2, hence 12; it cannot be negated without
// overflow, and it is written as a subtraction because its positive form does not fit an int.
TEST_F(HatBrimTest, TheSavedLastItemIsWrappedIntoTheList) {
    ShowBrim();
    struct Case {
        int Saved;
        int Front;
    };
    // Fourteen entries.
    for (const Case& c : {Case{3, 3}, Case{-1, 13}, Case{-15, 13}, Case{14, 0}, Case{1000003, 11}, Case{-2147483647 - 1, 12}}) {
        SCOPED_TRACE(c.Saved);
        Hill(1).LastQuibItem = c.Saved;
        // The saved index is changed after the wheel was shown, and this event makes the wheel
        // read it again.
        QuibController::StateChangeEvent.Raise(QuibController::State::MenuAnimating);
        ExpectWindow(c.Front);
        EXPECT_EQ(brim->CurrentHighlightItem(), brim->DisplayItems()[static_cast<std::size_t>(c.Front)]);
    }
}

} // namespace
} // namespace squelbo::test
