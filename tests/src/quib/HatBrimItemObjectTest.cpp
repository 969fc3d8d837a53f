/*
 * Checks how a single tile shows a shop item, without the wheel that would normally turn it. A
 * test fills the shop records and content with StartShop, builds a framed tile and a machine
 * holding the text styles, then passes items to SetupForItem and reads the result back from the
 * tile's material, its frame and its three text meshes. StartShop has to come first, because the
 * frame materials and the items are both loaded from what it puts in place. The later tests cover
 * both font modes, frame scaling and tiles with parts missing.
 */
#include "src/quib/HatBrimFixture.h"

#include "data/CastData.h"
#include "data/HillData.h"
#include "quib/QuibController.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace squelbo::test {
namespace {

// One tile made as the scene holds it, and a machine whose text styles the tile takes.
class TileFixture : public HatBrimFixture {
protected:
    // Call after StartShop: LoadFrameMaterials needs the frame materials StartShop puts in the
    // content store. The machine is never passed to the tile, so it has to exist before
    // SetupForItem looks for its styles.
    void MakeTileAndMachine() {
        harness.Build("Brim", [this](engine::Object& root) { tileObject = &MakeTile(root, "Character_01"); });
        harness.Build("Machine", [this](engine::Object& root) {
            machine = root.AddComponent<QuibController>().Get();
            machine->CanAffordTextMaterial = Text("CanAfford");
            machine->CantAffordTextMaterial = Text("CantAfford");
            machine->PurchasedTextMaterial = Text("Purchased");
            machine->CanAffordNumberMaterial = Text("CanAffordNumber");
            machine->PurchasedNumberMaterial = Text("PurchasedNumber");
            // No number material for the unaffordable style: the number takes the text's.
        });
        tile.Initialise(*tileObject, HatBrimItemObject::LoadFrameMaterials());
    }

    static std::shared_ptr<engine::Material> Text(const std::string& name) {
        return std::make_shared<engine::Material>("Text/" + name);
    }

    // Both lookups are dereferenced unchecked, so the child must exist under exactly this name and
    // carry a TextMesh.
    engine::TextMesh& Mesh(const char* child) const {
        return *tileObject->FindDescendant(child)->GetComponent<engine::TextMesh>();
    }
    // The frame is the tile's parent, as MakeTile builds it, so the material is read one level up.
    std::string FrameName() const {
        return tileObject->Parent()->GetComponent<engine::Renderer>()->SharedMaterial()->Name();
    }

    // Both pointers are null until MakeTileAndMachine runs, and they only refer to objects built
    // through the harness.
    engine::Object* tileObject = nullptr;
    QuibController* machine = nullptr;
    HatBrimItemObject tile;
};

// One row of the table: the state to set up, then what the tile must show. What becomes part of
// the test's name, so it must be unique and hold only letters and digits.
struct Binding {
    const char* What;
    // A function and not a ready item, because the rows are created before any test body runs,
    // when there are no casts or icons to build an item from.
    std::function<HatBrimItem()> Make;
    LockState Small0; // on hill 1, which stands at level 0
    float Clay;
    // Suffix of the frame material's name: 0 when the item can't be bought, 1 when it can, 2 when
    // it is owned.
    const char* Frame;
    HSVColour Tint;
    const char* Style;
    const char* NumberStyle;
    std::string Title, Cost, Number;
};

class HatBrimTileTest : public TileFixture, public testing::WithParamInterface<Binding> {};

TEST_P(HatBrimTileTest, ColoursAndLabelsTheTileByWhatItsItemIsToThePlayer) {
    const Binding& c = GetParam();
    StartShop();
    // Hue, saturation and value all differ from the cast tints, so a hill or pack tile that took
    // the wrong colour would fail.
    Definition(1).ColourFromOrange = {40, 0.8f, 0.9f};
    Definition(1).PowerPlayColour = {200, 0.7f, 1};
    Hill(1).UpgradeLevel = 0;
    Cast("Small", 0).SetStateOnHill(1, c.Small0);
    SetClay(c.Clay);
    MakeTileAndMachine();
    const HatBrimItem item = c.Make();

    tile.SetupForItem(item);

    EXPECT_EQ(tile.Material->MainTexture(), item.Texture);
    // Without this, a missing icon would pass the line above as null equal to null.
    EXPECT_NE(item.Texture, nullptr);
    EXPECT_EQ(FrameName(), std::string("DurIzevidSquare") + c.Frame);
    HSVColour shown;
    shown.SetFromHSVMaterial(*tile.Material);
    EXPECT_EQ(shown, c.Tint);
    EXPECT_EQ(Mesh("NameText").Text, c.Title);
    EXPECT_EQ(Mesh("CostText").Text, c.Cost);
    EXPECT_EQ(Mesh("InfoNumberText").Text, c.Number);
    EXPECT_EQ(Mesh("NameText").SharedMaterial()->Name(), c.Style);
    EXPECT_EQ(Mesh("CostText").SharedMaterial()->Name(), c.Style);
    EXPECT_EQ(Mesh("InfoNumberText").SharedMaterial()->Name(), c.NumberStyle);
    EXPECT_FALSE(tileObject->Parent()->GetComponent<engine::Renderer>()->HasOwnMaterial()) << "frames are shared";
    log.ExpectNoErrors();
}

HatBrimItem SmallCast() { return CastItem("Small", 0); }

const HSVColour Uncoloured{0, 1, 1};
const HSVColour Grey{0, 0, 1};
const HSVColour LockedGrey{0, 0.5f, 0.25f};

// Small's first colour costs 5, so 5 clay gives frame 1 and 4 gives frame 0. The locked row has
// 100 clay, so the lock alone decides, and its tint is the LockedIconColour from StartShop. Hill 1
// stands at level 0, which makes level 0 owned and level 1 the next to buy at 20 halved to 10. The
// pack costs 10 halved to 5, one more than the 4 clay held; its tint keeps hue 200 but loses its
// saturation, and its number is the 1 play it holds.
INSTANTIATE_TEST_SUITE_P(
    States, HatBrimTileTest,
    testing::Values(
        Binding{"Affordable", SmallCast, LockState::Unlocked, 5, "1", Uncoloured, "CanAfford", "CanAffordNumber", "Small one", "5", ""},
        Binding{"Unaffordable", SmallCast, LockState::Unlocked, 4, "0", Grey, "CantAfford", "CantAfford", "Small one", "5", ""},
        Binding{"Owned", SmallCast, LockState::Purchased, 0, "2", Uncoloured, "Purchased", "PurchasedNumber", "Small one", "Owned", ""},
        Binding{"Locked", SmallCast, LockState::Locked, 100, "0", LockedGrey, "CantAfford", "CantAfford", "Small one", "5", ""},
        Binding{"Expansion", [] { return HillItem(1); }, LockState::Unlocked, 100, "1", HSVColour{40, 0.8f, 0.9f},
                "CanAfford", "CanAffordNumber", "Expand", "10", "1"},
        Binding{"Unlock", [] { return HillItem(0); }, LockState::Unlocked, 0, "2", HSVColour{40, 0.8f, 0.9f},
                "Purchased", "PurchasedNumber", "Unlock", "Owned", ""},
        Binding{"Pack", [] { return PackItem(0); }, LockState::Unlocked, 4, "0", HSVColour{200, 0, 1}, "CantAfford",
                "CantAfford", "Power plays", "5", "1"}),
    [](const auto& info) { return std::string(info.param.What); });

using HatBrimTilePartsTest = TileFixture;

class HatBrimTileFontTest : public TileFixture, public testing::WithParamInterface<bool> {};

// Either font writes the bare number beside the frame's clay lump; the system font takes colours,
// not materials.
TEST_P(HatBrimTileFontTest, PricesAreGroupedAndStyledForEitherFont) {
    const bool systemFont = GetParam();
    Options options;
    options.SystemFont = systemFont;
    StartShop(options);
    MakeTileAndMachine();
    // Set for both fonts, so the game font run can show that the red is ignored there.
    machine->CanAffordTextColor = {1, 1, 1, 1};
    machine->CantAffordTextColor = {1, 0, 0, 1};
    // Halved like the other prices, this shows as 1,000: exactly 1000 clay affords it and 999 does
    // not.
    Cast("Small", 0).MouldInfo()->ColourCosts[0] = 2000;

    SetClay(1000);
    tile.SetupForItem(CastItem("Small", 0));
    EXPECT_EQ(Mesh("CostText").Text, "1,000");
    if (systemFont) {
        EXPECT_EQ(Mesh("NameText").Colour, engine::Colour(1, 1, 1, 1));
        // With the system font the number's colour is read from its material, while the name and
        // cost carry theirs on the mesh.
        EXPECT_EQ(Mesh("InfoNumberText").Material()->GetColour("_Color"), engine::Colour(1, 1, 1, 1));
    } else {
        EXPECT_EQ(Mesh("NameText").SharedMaterial()->Name(), "CanAfford");
    }
    SetClay(999);
    tile.SetupForItem(CastItem("Small", 0));
    if (systemFont) {
        EXPECT_EQ(Mesh("CostText").Colour, engine::Colour(1, 0, 0, 1));
        EXPECT_EQ(Mesh("InfoNumberText").Material()->GetColour("_Color"), engine::Colour(1, 0, 0, 1));
    } else {
        EXPECT_EQ(Mesh("CostText").SharedMaterial()->Name(), "CantAfford");
        EXPECT_EQ(Mesh("CostText").Colour, engine::Colour::White) << "colours stay as they were";
    }
    // A pack the hill lacks prices at the top of the scale, without the database complaining.
    tile.SetupForItem(PackItem(3));
    // StartShop gives the hill one pack, index 0, so index 3 doesn't exist. The price shown is the
    // largest 32-bit int with a plus sign, and the pack counts 0 plays.
    EXPECT_EQ(Mesh("CostText").Text, "2147483647+");
    EXPECT_EQ(Mesh("InfoNumberText").Text, "0");
    log.ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Fonts, HatBrimTileFontTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "SystemFont" : "GameFont"; });

TEST_F(HatBrimTilePartsTest, TheFrontTilesFrameIsScaledUp) {
    StartShop();
    MakeTileAndMachine();
    engine::Transform& frame = tileObject->Parent()->GetTransform();
    tile.Scale(true);
    EXPECT_EQ(frame.LocalScale(), engine::Vector3(1.15f, 1.15f, 1.15f));
    // A scale multiplied onto the current one would give 1.3225 here.
    tile.Scale(true);
    EXPECT_EQ(frame.LocalScale(), engine::Vector3(1.15f, 1.15f, 1.15f)) << "not compounded";
    tile.Scale(false);
    EXPECT_EQ(frame.LocalScale(), engine::Vector3::One);
}

TEST_F(HatBrimTilePartsTest, ATileMissingItsTextsSaysWhichOnItsName) {
    struct Case {
        const char* What;
        // Renames a child so that the lookup by name misses it. Left empty, the tile is instead
        // built with a CostText that has a TextMesh but no LocalisableText.
        std::function<void(engine::Object& tile)> Break;
        engine::LogLevel Level;
        std::string Message;
    };
    const Case cases[] = {
        {"no title", [](engine::Object& t) { t.FindDescendant("NameText")->SetName("Title"); }, engine::LogLevel::Error,
         "No NameText child object with LocalisableText component found on hat brim object Character_01"},
        {"no cost", [](engine::Object& t) { t.FindDescendant("CostText")->SetName("Price"); }, engine::LogLevel::Error,
         "No CostText child object with TextMesh component found on hat brim object Character_01"},
        {"an old cost text", {}, engine::LogLevel::Warning, "CostText needs to change to a localiseable text"},
        {"no number", [](engine::Object& t) { t.FindDescendant("InfoNumberText")->SetName("Count"); },
         engine::LogLevel::Error, "No InfoNumberText child object with TextMesh component found on hat brim object Character_01"},
    };
    StartShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::Object* made = nullptr;
        harness.Build("Brim", [&](engine::Object& root) {
            made = &MakeTile(root, "Character_01", static_cast<bool>(c.Break));
            if (c.Break) c.Break(*made);
        });
        // Drops anything logged while building, so the single entry expected below comes from
        // Initialise.
        log.Clear();
        HatBrimItemObject broken;
        broken.Initialise(*made, HatBrimItemObject::LoadFrameMaterials());
        // Fatal on purpose, since the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, c.Level);
        EXPECT_EQ(log.Entries()[0].Message, c.Message);
        SetClay(100);
        // No QuibController is built in this test, so the call must also cope without any text
        // styles.
        broken.SetupForItem(CastItem("Small", 0)); // still binds what it has
    }
}

} // namespace
} // namespace squelbo::test
