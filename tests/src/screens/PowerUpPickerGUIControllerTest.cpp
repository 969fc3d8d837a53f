/*
 * Drives the picker that opens before the ball rolls: a buy panel when no power plays are left,
 * otherwise a row of toggles that choose the power-ups. Tests set the hill record and the save,
 * build the picker, open it with TurnOn and press a toggle or the buy button by its object. A
 * choice is kept both in the power-up manager and in the save, so both are checked. Presses take
 * effect at once, but an icon's colours are read only after a frame has run.
 */
#include "src/screens/PowerPlayFixture.h"

#include "data/SaveCipher.h"
#include "data/TutorialData.h"
#include "foundation/Localization.h"
#include "foundation/BuildDetails.h"

#include "engine/content/ContentStore.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <memory>
#include <optional>
#include <tuple>

namespace squelbo::test {
namespace {

class PowerUpPickerGUIControllerTest : public PowerPlayFixture {
protected:
    // The starting point is an open picker with no hint: tutorials off so that it is not hidden,
    // the picker marked as used, and the run still waiting, since presses are ignored once it
    // rolls. Tests then change only what they are about.
    PowerUpPickerGUIControllerTest() {
        Save().Progress._optionTutorialsOn.Set = false;
        Save().Progress._hasUsedPowerPlayPicker.Set = true;
        Run().SetState(RunState::WaitingToRoll);
    }

    static float PackPrice() { return Record().CostOfPowerPack(0); }
    // Colour 0 is the one the pack is paid in. at() throws if the save has no colours.
    static void SetClay(float amount) { Save().ClayCollected.AllClayColours.at(0).Amount = amount; }

    // Looks at inactive children too, and gives true for a panel without colliders, so it says
    // something only about a panel that has them.
    static bool CollidersEnabled(const engine::Ref<engine::Object>& panel) {
        bool all = true;
        for (const engine::Collider* collider : panel->GetComponentsInChildren<engine::Collider>(true)) {
            all = all && collider->Enabled();
        }
        return all;
    }

    // Reads the save back from disk rather than from memory. A file that cannot be deciphered
    // fails the expectation but still returns, as null JSON, and so does text that does not parse.
    static nlohmann::json SavedFile() {
        const std::optional<std::string> plain = SaveCipher::Decipher(engine::Files::ReadAll(SaveData::SavePath()).Bytes);
        EXPECT_TRUE(plain.has_value());
        return plain ? engine::Json::Parse(*plain).value_or(nlohmann::json()) : nlohmann::json();
    }
};

TEST_F(PowerUpPickerGUIControllerTest, AHillWithoutPowerPlaysShowsTheBuyPanelInsteadOfTheToggles) {
    Record().PowerPlaysRemaining = 0;
    BuildPicker();
    picker->TurnOn();
    EXPECT_TRUE(Shown(picker->ParentPanel));
    EXPECT_TRUE(Shown(picker->BuyPanel));
    EXPECT_FALSE(Shown(picker->PickerPanel));
    EXPECT_EQ(picker->BuyCostText->Text, "Only " + Localization::PunctuatedNumber(PackPrice(), 2147483647) + "!");
    EXPECT_EQ(picker->BuyText->GetLabel()->Text, "Buy power plays");

    picker->TurnOff();
    EXPECT_FALSE(Shown(picker->ParentPanel));
    // The toggles have to be disabled by TurnOff even though their panel was never shown.
    for (const PowerupToggle* toggle : toggles) {
        EXPECT_FALSE(toggle->Enabled());
    }
    log.ExpectNoErrors();
}

// The toggles copy their icons' material when the picker first opens, in the middle of a run; the
// picker keeps that material loaded from its creation, so the opening need not load it, and lets
// it go with itself.
TEST_F(PowerUpPickerGUIControllerTest, ThePickerKeepsTheIconsSharedMaterialWhileItLives) {
    engine::ContentStore& store = engine::ContentStore::Instance();
    const char* const shippedPath = "GUI/Materials/RunScreensTint";
    const std::weak_ptr<engine::Material> shipped = store.Load<engine::Material>(shippedPath);
    // Set before BuildPicker, because the picker takes hold of the material when it is created.
    atlas->Material = shippedPath;
    Record().PowerPlaysRemaining = 1;
    BuildPicker();
    // No toggle has opened yet and the test holds only a weak pointer, so the material survives
    // this release through the picker alone.
    store.ReleaseUnreferenced();
    EXPECT_FALSE(shipped.expired());

    picker->TurnOn();
    ASSERT_TRUE(Shown(picker->PickerPanel));
    for (const PowerupToggle* toggle : toggles) {
        // Compared by address: equal colours would not show whether an icon still draws with the
        // shared material.
        EXPECT_NE(&IconMaterial(*toggle), shipped.lock().get()) << "each icon draws with a copy of its own";
    }

    engine::World::Current().Destroy(&picker->GetObject());
    // The frame lets the destruction take effect before the store looks for unused materials. The
    // picker and toggle pointers must not be used from here on.
    harness.RunFrames(1);
    store.ReleaseUnreferenced();
    EXPECT_TRUE(shipped.expired());
    log.ExpectNoErrors();
}

TEST_F(PowerUpPickerGUIControllerTest, SwitchingAPowerUpOffGreysItsIconAndSavesTheChoice) {
    Record().PowerPlaysRemaining = 1;
    BuildPicker();
    picker->TurnOn();
    ASSERT_TRUE(Shown(picker->PickerPanel));
    EXPECT_FALSE(picker->PickerPanel->GetComponent<engine::Animation>()->IsPlaying()) << "no hint once used";
    PowerupToggle& flame = *toggles[0];
    harness.RunFrames(1);
    EXPECT_EQ(IconMaterial(flame).GetFloat("_Sat"), 1);

    // Manager, save and cross follow the press immediately; the grey needs the frame run below.
    PressObject(flame.GetObject());
    EXPECT_FALSE(PowerUps().IsAvailable(PowerUpManager::FlameIndex));
    EXPECT_FALSE(Save().Progress._powerplayPicker[0].Set);
    EXPECT_TRUE(Crossed(flame));
    harness.RunFrames(1);
    EXPECT_EQ(IconMaterial(flame).GetFloat("_Sat"), 0);
    // Only the saturation falls to 0. Brightness stays at 1, so the icon turns grey without going
    // dark.
    EXPECT_EQ(IconMaterial(flame).GetFloat("_Val"), 1);
    // The other three icons began on the same material, so tinting that one instead of a copy
    // would show up here.
    for (int other = 1; other < 4; ++other) {
        EXPECT_FALSE(Crossed(*toggles[other]));
        EXPECT_EQ(IconMaterial(*toggles[other]).GetFloat("_Sat"), 1);
    }
    // Each icon greys its own copy: the shared sheet keeps its colours.
    EXPECT_FALSE(engine::ContentStore::Instance().Load<engine::Material>(MaterialPath)->HasProperty("_Sat"));

    // A second press is the way back: the same toggle makes the power-up available and gives the
    // icon its colour again.
    PressObject(flame.GetObject());
    EXPECT_TRUE(PowerUps().IsAvailable(PowerUpManager::FlameIndex));
    harness.RunFrames(1);
    EXPECT_EQ(IconMaterial(flame).GetFloat("_Sat"), 1);
    log.ExpectNoErrors();
}

TEST_F(PowerUpPickerGUIControllerTest, TheFirstUsePlaysTheHintWithEveryPowerUpShownAvailable) {
    Save().Progress._hasUsedPowerPlayPicker.Set = false;
    Record().PowerPlaysRemaining = 1;
    // Switched off beforehand, so that the hint has a real choice to cover up: its toggle must
    // still show no cross while the hint plays.
    PowerUps().SetAvailable(PowerUpManager::ShrinkIndex, false);
    BuildPicker();
    picker->TurnOn();
    EXPECT_TRUE(picker->PickerPanel->GetComponent<engine::Animation>()->IsPlaying());
    for (const PowerupToggle* toggle : toggles) {
        EXPECT_FALSE(Crossed(*toggle));
    }
    // Used once, the toggles show the choice again.
    PressObject(toggles[1]->GetObject());
    EXPECT_TRUE(Save().Progress._hasUsedPowerPlayPicker.Set);
    // The press that ends the hint also counts as a choice, so this toggle is crossed at once.
    EXPECT_TRUE(Crossed(*toggles[1]));
    // This one was not pressed. Its cross is the choice made before the picker opened, visible now
    // that the hint is over.
    EXPECT_TRUE(Crossed(*toggles[2]));
    EXPECT_FALSE(Crossed(*toggles[0]));
}

TEST_F(PowerUpPickerGUIControllerTest, BuyingPackZeroSwitchesToTheTogglesWithoutHintAndWritesTheSave) {
    Save().Progress._hasUsedPowerPlayPicker.Set = false;
    Record().PowerPlaysRemaining = 0;
    const float price = PackPrice();
    ASSERT_GT(price, 0);
    // One below the price, the nearest whole amount that must still be refused.
    SetClay(price - 1);
    // The handler holds this vector by reference, so it is declared before the connection and
    // outlives it.
    std::vector<std::tuple<int, int, float>> bought;
    const engine::ScopedConnection heard = PowerUpPickerGUIController::InGamePoweplayBought.SubscribeScoped(
        [&bought](int hill, int count, float cost) { bought.emplace_back(hill, count, cost); });
    BuildPicker();
    picker->TurnOn();
    // The two looks draw the same frame, so the checks compare which animation object is current.
    const auto& looks = *picker->BuyButton->GetComponent<UISpriteAnimationOnEvent>();

    // Too dear: the button looks released, takes no press and wears the mark.
    EXPECT_EQ(looks.CurrentAnimation(), &looks.OnReleaseAnimation);
    EXPECT_FALSE(picker->BuyButton->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(Shown(picker->CantAffordIcon));
    PressObject(*picker->BuyButton);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(Record().PowerPlaysRemaining, 0);

    // Five over the price, so exactly 5 must remain after the purchase.
    SetClay(price + 5);
    // The amount was written straight into the save, so the test asks the picker itself to judge
    // the price again.
    picker->UpdateBuyButtonAffordability();
    EXPECT_EQ(looks.CurrentAnimation(), &looks.OnEnableAnimation);
    EXPECT_TRUE(CollidersEnabled(picker->BuyPanel));
    EXPECT_FALSE(Shown(picker->CantAffordIcon));

    PressObject(*picker->BuyButton);
    const int pack = Hill().PowerPlayPacks.front().NumPowerplays;
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought.front(), std::make_tuple(1, pack, price));
    EXPECT_EQ(Record().PowerPlaysRemaining, pack);
    EXPECT_EQ(Save().ClayCollected.Amount(0), 5);
    // Read with no frame run since the press, so the purchase itself must have written the file.
    // The number of power plays is stored as text, hence to_string in the comparison.
    const nlohmann::json file = SavedFile();
    EXPECT_EQ(file["hills"]["1"]["PowerPlays"], std::to_string(pack));
    EXPECT_EQ(file["clay"], Save().ClayCollected.GetHash());

    EXPECT_FALSE(Shown(picker->BuyPanel));
    EXPECT_TRUE(Shown(picker->PickerPanel));
    // The picker still counts as unused here, which would normally bring up the hint; having just
    // bought takes precedence.
    EXPECT_FALSE(picker->PickerPanel->GetComponent<engine::Animation>()->IsPlaying()) << "no hint after a purchase";
    EXPECT_TRUE(CollidersEnabled(picker->PickerPanel));
    log.ExpectNoErrors();
}

TEST_F(PowerUpPickerGUIControllerTest, PressesAreIgnoredOnceTheRunRolls) {
    Record().PowerPlaysRemaining = 1;
    BuildPicker();
    picker->TurnOn();
    // The picker stays open while the run moves on, so it is the run's state that refuses the
    // press, not a hidden panel.
    Run().SetState(RunState::RollingTop);
    PressObject(toggles[0]->GetObject());
    EXPECT_TRUE(PowerUps().IsAvailable(PowerUpManager::FlameIndex));
    EXPECT_TRUE(Save().Progress._powerplayPicker[0].Set);
}

// Hidden in a demo, and for a player keeping the tutorials on until the power-play tutorial has
// shown once; a save without that tutorial's record shows it.
TEST_F(PowerUpPickerGUIControllerTest, ShouldShowFollowsTheDemoTheTutorialsOptionAndThePowerPlayTutorial) {
    // An empty Plays means that the save has no record of the tutorial, which differs from a
    // record with 0 plays: with tutorials on, the first shows the picker and the second hides it.
    const struct {
        bool Demo;
        bool TutorialsOn;
        std::optional<int> Plays;
        bool Shows;
    } cases[] = {
        {false, false, 0, true},
        {false, true, 0, false},
        {false, true, 1, true},
        {false, true, std::nullopt, true},
        {true, false, 1, false},
    };
    Record().PowerPlaysRemaining = 1;
    BuildPicker();
    for (const auto& c : cases) {
        // -1 marks the missing record in the trace, as 0 is a real number of plays.
        SCOPED_TRACE(::testing::Message() << c.Demo << c.TutorialsOn << c.Plays.value_or(-1));
        BuildDetails::Instance()->DemoMode = c.Demo;
        Save().Progress._optionTutorialsOn.Set = c.TutorialsOn;
        Save().Tutorials._tutorials.clear();
        // An unrelated tutorial is there in every case, so the case without a record searches a
        // list that is not empty.
        Save().Tutorials._tutorials.emplace_back("tutorial_play");
        if (c.Plays) {
            Save().Tutorials._tutorials.emplace_back("tutorial_powerplay");
            Save().Tutorials._tutorials.back().NumPlays = *c.Plays;
        }
        EXPECT_EQ(picker->ShouldShow(), c.Shows);
        // The picker is not closed between cases. The second and the last follow one that showed
        // it, so TurnOn must also hide a picker that is already open.
        picker->TurnOn();
        EXPECT_EQ(Shown(picker->ParentPanel), c.Shows);
        EXPECT_EQ(Shown(picker->PickerPanel), c.Shows);
    }
}

TEST_F(PowerUpPickerGUIControllerTest, AToggleOfNoKnownTypeShowsOffAndDoesNothing) {
    Save().Progress._hasUsedPowerPlayPicker.Set = false;
    Record().PowerPlaysRemaining = 1;
    // Wrong in two ways, three toggles instead of four and a type that does not exist, which gives
    // the two errors expected below.
    BuildPicker({0, 1, 7});
    PowerupToggle& unknown = *toggles[2];
    picker->TurnOn();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has 3 _PowerupToggles, not 4"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PowerupToggle on Toggle7 has _Type 7"));
    EXPECT_TRUE(Crossed(unknown)) << "even under the hint";
    EXPECT_FALSE(Crossed(*toggles[0]));
    PressObject(unknown.GetObject());
    EXPECT_TRUE(Crossed(unknown));
    // The press on the unknown toggle must not count as the first use either, or the hint would be
    // lost.
    EXPECT_FALSE(Save().Progress._hasUsedPowerPlayPicker.Set);
    // Splat has no toggle in this picker and must stay available all the same.
    for (const auto index : {PowerUpManager::FlameIndex, PowerUpManager::BoostIndex, PowerUpManager::ShrinkIndex,
                             PowerUpManager::SplatIndex}) {
        EXPECT_TRUE(PowerUps().IsAvailable(index));
    }
    harness.RunFrames(1);
    EXPECT_EQ(IconMaterial(unknown).GetFloat("_Sat"), 0);
    // Still two: neither the press nor the frame has reported the unknown type again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

} // namespace
} // namespace squelbo::test
