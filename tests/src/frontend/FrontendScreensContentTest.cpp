// What the shipped screens around the world map must hold for the map and the loading panel to
// work as built: one map-screen panel that is both the start and the map screen, with no shop
// button on it and the free-clay button kept outside it, inactive; and a loading panel whose tip
// counts match the text table, with one element per game mode.
#include "frontend/FrontendWidgetUI.h"
#include "frontend/FrontendWorldController.h"
#include "frontend/LoadingPanel.h"
#include "frontend/UIGameModeLoading.h"
#include "services/RewardedAdButton.h"
#include "src/ShippedGame.h"
#include "ui/UIButtonEvent.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// Shipped scenes built inert (its references resolved, nothing started).
class FrontendScreensContentTest : public ::testing::Test {
protected:
    // The roots were never started, so they are taken down by the inert route. This body runs
    // before the members are destroyed, so the harness and its world are still there.
    ~FrontendScreensContentTest() override {
        for (engine::Object* root : built) {
            harness.GetWorld().DestroyImmediateInert(root);
        }
    }

    // Builds a scene, notes its roots for the destructor and returns them. A scene that fails to
    // build records a failure and gives an empty list, and the callers' size assertions then stop
    // the test before they take a front element.
    std::vector<engine::Object*> Build(const std::string& scene) {
        std::string error;
        const auto roots = engine::ContentStore::Instance().BuildScene(scene, error);
        EXPECT_TRUE(roots.has_value()) << scene << ": " << error;
        if (!roots) {
            return {};
        }
        built.insert(built.end(), roots->begin(), roots->end());
        return *roots;
    }

    // Gathers the matches of every root into one list. A component present twice in a scene
    // therefore shows as a size of 2, which the callers reject.
    template <class T>
    static std::vector<T*> All(const std::vector<engine::Object*>& roots) {
        std::vector<T*> found;
        for (const engine::Object* root : roots) {
            for (T* component : root->GetComponentsInChildren<T>(true)) {
                found.push_back(component);
            }
        }
        return found;
    }

    // Counts the object itself and then its whole subtree, so a call on a root misses nothing
    // below it.
    static int CountNamed(const engine::Object& object, const std::string& name) {
        int count = object.Name() == name ? 1 : 0;
        for (const engine::Object* child : object.Children()) {
            count += CountNamed(*child, name);
        }
        return count;
    }

    engine::test::Harness harness{ShippedGameConfig()};
    std::vector<engine::Object*> built;
};

TEST_F(FrontendScreensContentTest, TheMapScreenIsTheStartPanelWithoutAShopButtonAndTheFreeClayButtonWaitsOutsideIt) {
    for (const char* scene : {"Frontend", "Frontend_PC"}) {
        SCOPED_TRACE(scene);
        const std::vector<engine::Object*> roots = Build(scene);
        const std::vector<FrontendWidgetUI*> directories = All<FrontendWidgetUI>(roots);
        ASSERT_EQ(directories.size(), 1u);
        const FrontendWidgetUI& widgets = *directories.front();
        // The directory's reference decides which panel is meant; the name is checked after it and
        // not used to find it.
        const engine::Object* mapScreen = widgets.MapScreenPanel.Get();
        ASSERT_NE(mapScreen, nullptr);
        EXPECT_EQ(mapScreen->Name(), "MapScreenPanel");
        EXPECT_EQ(widgets.StartPanel.Get(), mapScreen) << "the stack is reset to the panel the map recognises";
        // Counted over this scene's roots and not over the world, since the roots of the scene
        // built before stay alive until the test ends.
        int named = 0;
        for (const engine::Object* root : roots) {
            named += CountNamed(*root, "MapScreenPanel");
        }
        EXPECT_EQ(named, 1);
        for (const UIButtonEvent* button : mapScreen->GetComponentsInChildren<UIButtonEvent>(true)) {
            EXPECT_NE(button->ButtonType, GameButtonType::GoToShop) << button->GetObject().Name();
        }

        const std::vector<FrontendWorldController*> maps = All<FrontendWorldController>(roots);
        ASSERT_EQ(maps.size(), 1u);
        const engine::Object* freeClay = maps.front()->FreeClayButton.Get();
        ASSERT_NE(freeClay, nullptr);
        EXPECT_NE(freeClay->GetComponent<RewardedAdButton>(), nullptr) << "hidden by its advert button while no advert is ready";
        // The button may be anywhere in the scene except below the map panel, at any depth.
        EXPECT_FALSE(freeClay->IsDescendantOf(*mapScreen)) << "the panel's recursive activation would show it";
    }
}

TEST_F(FrontendScreensContentTest, TheLoadingPanelsTipsAreInTheTextTableWithOneElementPerMode) {
    const std::set<std::string> keys = ShippedTextKeys();
    for (const char* scene : {"Global", "Global_PC"}) {
        SCOPED_TRACE(scene);
        const std::vector<LoadingPanel*> panels = All<LoadingPanel>(Build(scene));
        ASSERT_EQ(panels.size(), 1u);
        const LoadingPanel& panel = *panels.front();
        // Prefix refers to a string inside the panel, which lives until the fixture is destroyed,
        // so it stays valid throughout the loop.
        struct Mode {
            const char* Name;
            const std::string& Prefix;
            int Beginners;
            int Total;
        };
        for (const Mode& mode : {Mode{"adventure", panel.LocalisationKeyBase, panel.NumBeginnersTips, panel.NumTipsTotal},
                                 Mode{"MonsterLove", panel.LocalisationKeyBaseML, panel.NumBeginnersTipsML,
                                      panel.NumTipsTotalML}}) {
            SCOPED_TRACE(mode.Name);
            EXPECT_GE(mode.Beginners, 0);
            // Equal counts fail too: 5 beginners' tips out of 5 leave none to rotate, while 5 out
            // of 6 leave one.
            EXPECT_LT(mode.Beginners, mode.Total) << "the rotation after the beginners' tips would be empty";
            // Tip 0 is never shown: the first load shows tip 1.
            for (int index = 1; index < mode.Total; ++index) {
                // Numbers below 10 get a leading zero: tip 7 ends in "07" and tip 12 in "12". The
                // total is exclusive, so a total of 12 asks for tips 1 to 11.
                const std::string key = mode.Prefix + (index < 10 ? "0" : "") + std::to_string(index);
                EXPECT_TRUE(keys.contains(key)) << key;
            }
        }
        // One counter for each mode. An element whose mode lies outside the range makes at() throw
        // instead of writing past the end.
        std::vector<int> perMode(static_cast<std::size_t>(GameModeType::NumModes), 0);
        for (const engine::Ref<UIGameModeLoading>& element : panel.ModeObjects) {
            ASSERT_TRUE(element);
            ++perMode.at(static_cast<std::size_t>(element->Mode));
        }
        // A mode without an element leaves a 0 and a mode with two leaves a 2, so either one fails
        // the comparison.
        EXPECT_EQ(perMode, std::vector<int>(perMode.size(), 1));
    }
}

} // namespace
} // namespace squelbo
