// The mode choice's groups and the options menu's privacy entry as the panel stack shows them,
// and the marker that keeps objects out of demo builds.
#include "src/data/SaveFixture.h"

#include "data/HillData.h"
#include "foundation/BuildDetails.h"
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"
#include "frontend/DestroyIfDemoMode.h"
#include "frontend/GameSelectPanelController.h"
#include "frontend/MenuScreenController.h"
#include "hill/CurrentHill.h"
#include "services/DataConsentService.h"
#include "ui/UIButtonEvent.h"
#include "ui/WidgetPanelManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/widgets/WidgetLabel.h"

#include <array>
#include <optional>
#include <string>

namespace squelbo::test {
namespace {

// The tests put a panel on the real stack with ResetToPanel, wait in Settle until the stack rests,
// and then read which objects are on. Start is called in each test body and not in a SetUp, so
// that a test can also run without the services Start brings.
class MenuScreensTest : public SaveFixture {
protected:
    static WidgetPanelManager& Panels() { return *WidgetPanelManager::Instance(); }
    // Gives false when the stack has not come to Idle within the limit of 60, so callers wrap it
    // in ASSERT_TRUE and stop before they read a half-finished transition.
    bool Settle() {
        return harness.RunUntil([] { return Panels().CurrentState() == WidgetPanelManager::State::Idle; }, 60);
    }
    // Returns the live progress record of the current hill by reference, so that a test can write
    // to it and the panel reads the change when it is next shown.
    static HillData& HillOne() { return *CurrentHill::Instance()->ProgressData(); }
};

// The shipped mode choice through the real stack, which activates the panel's root and then
// every child: only the group that fits the hill may stay on.
TEST_F(MenuScreensTest, TheModeChoiceShowsTheMonsterLoveGroupThatFitsTheHill) {
    Start();
    engine::Object& choice = *Panels().ModeChoicePanel;
    const auto* controller = choice.GetComponent<GameSelectPanelController>();
    // A fatal check, because the next lines go through the pointer.
    ASSERT_NE(controller, nullptr);
    engine::Object& adventure = *controller->TumbixsAdventure;
    engine::Object& locked = *controller->MLLocked;
    engine::Object& unlocked = *controller->MLUnlocked;

    Panels().ResetToPanel(&choice);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(adventure.ActiveInHierarchy());
    EXPECT_TRUE(locked.ActiveInHierarchy());
    // A shown group is checked with ActiveInHierarchy, which also needs its parents on. A hidden
    // one is checked with ActiveSelf, which proves that its own flag is off and not merely a
    // parent's.
    EXPECT_FALSE(unlocked.ActiveSelf());
    const std::array<std::string, 1> name{CurrentHill::Instance()->LocalisedName()};
    EXPECT_EQ(controller->UnlockMLText->GetLabel()->Text,
              Localization::ReplacePlaceholders(Localization::Get("MONSTERLOVE_Locked"), name));
    // The comparison above would also hold if the text had no placeholder to fill, as both sides
    // would then lack the name. This search proves that the hill's name really appears.
    EXPECT_NE(controller->UnlockMLText->GetLabel()->Text.find(name[0]), std::string::npos);

    // Closed, every group goes with it.
    Panels().PopPanelFromStack(&choice);
    // Waits for an empty stack, not just an idle one, so the panel has really been taken off
    // before the groups' own flags are read.
    ASSERT_TRUE(harness.RunUntil([] { return Panels().Stack().empty(); }, 60));
    EXPECT_FALSE(adventure.ActiveSelf());
    EXPECT_FALSE(locked.ActiveSelf());
    EXPECT_FALSE(unlocked.ActiveSelf());

    // Once the hill's boss has been beaten, MonsterLove is a button.
    HillOne().BeastDefeatedCount = 1;
    // The count was changed while the panel was closed, so showing it again is what makes the two
    // MonsterLove groups swap places.
    Panels().ResetToPanel(&choice);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(adventure.ActiveInHierarchy());
    EXPECT_TRUE(unlocked.ActiveInHierarchy());
    EXPECT_FALSE(locked.ActiveSelf());
    log.ExpectNoErrors();
}

// A menu panel of the test's own: the privacy entry holds its button.
class MenuPanelTest : public MenuScreensTest {
protected:
    // Builds the menu switched off and fills its fields before the stack first shows it. Toggles
    // starts off as well, so finding it on later proves that the stack turned on the children and
    // did not just leave them as they were.
    MenuScreenController& MakeMenu() {
        harness.Build("Menu", [this](engine::Object& root) {
            root.SetActive(false);
            engine::Object* entry = harness.GetWorld().CreateInert("PrivacySettings", &root);
            menu = root.AddComponent<MenuScreenController>().Get();
            menu->PrivacySettingsObject = engine::Ref<engine::Object>(entry);
            menu->PrivacySettingsButton = entry->AddComponent<UIButtonEvent>();
            harness.GetWorld().CreateInert("Toggles", &root)->SetActive(false);
        });
        return *menu;
    }
    engine::Object& Entry() const { return *menu->PrivacySettingsObject; }
    engine::Object& Toggles() const { return *menu->GetObject().FindDescendant("Toggles"); }

    MenuScreenController* menu = nullptr;
};

// The service's flag is set before each showing. The order false, true, false covers both
// directions: the third pass shows that an entry which was on goes off again.
TEST_F(MenuPanelTest, ThePrivacyEntryShowsOnlyWhereTheConsentServiceAsksForIt) {
    Start();
    DataConsentService& consent = *DataConsentService::Instance();
    MakeMenu();
    for (const bool required : {false, true, false}) {
        SCOPED_TRACE(required);
        consent.RequiresPrivacyOptionsEntryPoint = required;
        Panels().ResetToPanel(&menu->GetObject());
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(menu->GetObject().ActiveSelf());
        EXPECT_TRUE(Toggles().ActiveSelf()) << "the whole menu comes on";
        EXPECT_EQ(Entry().ActiveSelf(), required);
    }
    // Pressing the entry asks the service for its form, which has nothing to show here.
    Panels().ResetToPanel(&menu->GetObject());
    ASSERT_TRUE(Settle());
    // The handler is called directly, without a cursor. The loop ended on false, so the entry
    // itself is off at this point.
    menu->PrivacySettingsButton->OnClick();
    log.ExpectNoErrors();
}

// Start is left out, so the panel manager has to be built by hand before the stack can be used.
TEST_F(MenuPanelTest, WithoutAConsentServiceThereIsNoPrivacyEntry) {
    MakeMenu();
    harness.Build("Widgets", [](engine::Object& root) { root.AddComponent<WidgetPanelManager>(); });
    Panels().ResetToPanel(&menu->GetObject());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(menu->GetObject().ActiveSelf());
    EXPECT_FALSE(Entry().ActiveSelf());
    // No expectation follows: the test passes if the click gets through without a service to ask.
    menu->PrivacySettingsButton->OnClick();
}

TEST_F(MenuScreensTest, DestroyIfDemoModeRemovesItsObjectOnlyFromADemoBuild) {
    // Demo has three states: with no value no BuildDetails object is made at all, which differs
    // from one that says false. Only the value true removes the marked object.
    const struct {
        const char* Case;
        std::optional<bool> Demo;
        bool Kept;
    } cases[] = {{"no build details", std::nullopt, true}, {"a full build", false, true}, {"a demo build", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Stays an empty reference in the case without build details. Otherwise it is built before
        // the marked object, so the setting is in place when the marker comes to life.
        engine::Ref<engine::Object> build;
        if (c.Demo) {
            build = harness.Build("Build", [&c](engine::Object& root) { root.AddComponent<BuildDetails>()->DemoMode = *c.Demo; });
        }
        const engine::Ref<engine::Object> marked =
            harness.Build("Marked", [](engine::Object& root) { root.AddComponent<DestroyIfDemoMode>(); });
        // The removal is given one frame to take effect before the reference is read.
        harness.RunFrames(1);
        EXPECT_EQ(marked.Get() != nullptr, c.Kept);
        // Both objects go, followed by a frame, so that neither the marked object nor the build
        // details of one case reach the next.
        harness.GetWorld().Destroy(marked);
        harness.GetWorld().Destroy(build);
        harness.RunFrames(1);
    }
}

} // namespace
} // namespace squelbo::test
