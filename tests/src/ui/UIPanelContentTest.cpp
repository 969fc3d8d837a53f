/*
 * Walks every object of the shipped scenes and checks that mode buttons, panel transitions and
 * their clips are set up so that they can run and finish. The single test starts a harness with
 * the shipped configuration, then CheckObject descends from each scene root and hands what it
 * finds to the narrower checks. Failures carry the object's name, because the faults lie in
 * content, not in code.
 */
#include "src/ShippedGame.h"
#include "ui/UIButtonEvent.h"
#include "ui/UIModeSelect.h"
#include "ui/UIPanelTransition.h"
#include "ui/UIPanelTransitionBasic.h"

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {
namespace {

// What the shipped panels and buttons must hold for the stack to run them: a mode button sets
// its mode before it starts the game; a panel has at most one transition, which can play its way
// out on a sprite whose atlas has every frame; the clips a panel waits for end by themselves.
class UIPanelContentTest : public ::testing::Test {
protected:
    // Relies on the order of the object's components: a UIButtonEvent counts only once a
    // UIModeSelect has been seen. Mode then event passes, event then mode fails, and an object
    // without a mode passes untested.
    static void CheckModeButton(const engine::Object& object) {
        bool modeSeen = false;
        bool startsAfterMode = false;
        for (const auto& component : object.Components()) {
            if (dynamic_cast<const UIModeSelect*>(component.get()) != nullptr) {
                modeSeen = true;
            } else if (dynamic_cast<const UIButtonEvent*>(component.get()) != nullptr && modeSeen) {
                startsAfterMode = true;
            }
        }
        if (modeSeen) {
            EXPECT_TRUE(startsAfterMode) << object.Name() << ": UIModeSelect needs a UIButtonEvent after it";
        }
    }

    // The two ASSERT lines leave this function only, which keeps the null sprite or atlas from
    // being dereferenced while the walk goes on to other objects.
    static void CheckTransition(const engine::Object& object, const UIPanelTransition& transition) {
        SCOPED_TRACE(object.Name());
        EXPECT_TRUE(transition.Panel) << "no _Panel";
        EXPECT_FALSE(transition.TransitionOffAnimation.Frames.empty()) << "no off frames: its pop would never end";
        const auto* sprite = object.GetComponent<engine::WidgetSprite>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->Atlas);
        for (const auto* frames : {&transition.TransitionOnAnimation.Frames, &transition.TransitionOffAnimation.Frames}) {
            for (const std::string& frame : *frames) {
                // The atlas is searched for the full name: prefix "A" with frame "1" must be there
                // as "A1".
                EXPECT_TRUE(sprite->Atlas->Has(transition.Prefix + frame)) << transition.Prefix + frame;
            }
        }
    }

    static void CheckPanel(const engine::Object& panel) {
        SCOPED_TRACE(panel.Name());
        EXPECT_LE(panel.GetComponentsInChildren<UIPanelTransitionBasic>(true).size(), 1u) << "one transition per panel";
        for (const engine::Animation* animation : panel.GetComponentsInChildren<engine::Animation>(true)) {
            for (const auto& clip : animation->Clips) {
                const std::string& name = clip->ClipName();
                // Matches the words anywhere in the clip name; other clips may loop.
                if (name.find("TransIn") != std::string::npos || name.find("TransOut") != std::string::npos) {
                    EXPECT_EQ(clip->Wrap(), engine::WrapMode::Once) << name << " is waited for, so it must end";
                }
            }
        }
    }

    void CheckObject(const engine::Object& object) {
        CheckModeButton(object);
        if (const auto* transition = object.GetComponent<UIPanelTransition>()) {
            CheckTransition(object, *transition);
            // An unset panel was already reported by CheckTransition, so it is only skipped here.
            if (const engine::Object* panel = transition->Panel.Get()) {
                CheckPanel(*panel);
            }
        }
        // Depth first through all children, so a button or transition nested at any depth is
        // reached.
        for (const engine::Object* child : object.Children()) {
            CheckObject(*child);
        }
    }
};

TEST_F(UIPanelContentTest, ModeButtonsTransitionsAndTheirClipsAreFitToRun) {
    engine::test::Harness harness(ShippedGameConfig());
    int transitions = 0;
    ForEachShippedScene([this, &transitions](const std::vector<engine::Object*>& roots) {
        for (const engine::Object* root : roots) {
            CheckObject(*root);
            transitions += static_cast<int>(root->GetComponentsInChildren<UIPanelTransition>(true).size());
        }
    });
    // Without this, scenes with no transitions at all would let the test pass having checked none.
    EXPECT_GT(transitions, 0) << "the shipped scenes carry the mode panels' transitions";
}

} // namespace
} // namespace squelbo
