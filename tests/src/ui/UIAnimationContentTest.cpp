/*
 * Walks the object tree of each shipped scene and looks up the sprite names its widget components
 * hold in the atlas of the sprite they would show on. The test body starts a harness with the
 * shipped game's config and passes each scene's root objects to CheckObject, which collects the
 * names component by component and recurses into the children. CheckNames does the lookups and
 * counts them in the shared counter that the test reads at the end.
 */
#include "src/ShippedGame.h"
#include "ui/UIOffsetOnSprite.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UISpriteAnimationControlled.h"
#include "ui/UISpriteAnimationOnEvent.h"
#include "ui/UISpriteAnimationOnLevel.h"
#include "ui/UISpriteAnimationRandom.h"
#include "ui/UISpriteOnLevel.h"
#include "ui/UIToggleButton.h"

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

// Every scene's widget sprites and widget animations name sprites their atlas has (a missing one
// would be skipped with a warning at run time, or draw nothing), and so do the label offsets that
// follow them (a missing one would never apply).
class UIAnimationContentTest : public ::testing::Test {
protected:
    // A name is looked up as prefix plus name, so prefix "a_" with frame "01" asks the atlas for
    // "a_01". The ASSERT checks return from this method only: a missing sprite or atlas ends this
    // list, and the walk goes on to the next component.
    void CheckNames(const engine::Object& object, const engine::WidgetSprite* sprite, std::string_view prefix,
                    const std::vector<std::string>& names, std::string_view field) {
        // This comes before the null check on the sprite, so a component that names nothing may
        // sit on an object without a WidgetSprite.
        if (names.empty()) {
            return;
        }
        SCOPED_TRACE(object.Name() + " " + std::string(field));
        ASSERT_NE(sprite, nullptr) << "no WidgetSprite to show on";
        const engine::WidgetAtlas* atlas = sprite->Atlas.Get();
        ASSERT_NE(atlas, nullptr) << "the WidgetSprite has no atlas";
        for (const std::string& name : names) {
            // EXPECT rather than ASSERT, so one missing name does not hide the ones after it; it
            // still counts as looked up.
            EXPECT_TRUE(atlas->Has(std::string(prefix) + name)) << std::string(prefix) + name;
            ++checked;
        }
    }

    void CheckObject(const engine::Object& object) {
        const auto* sprite = object.GetComponent<engine::WidgetSprite>();
        // The list built here has one element even when the name is empty, so CheckNames would not
        // skip it; an empty name has to be left out beforehand.
        if (sprite != nullptr && !sprite->SpriteName.empty()) {
            CheckNames(object, sprite, "", {sprite->SpriteName}, "_SpriteName");
        }
        if (const auto* anim = object.GetComponent<UISpriteAnimationOnEvent>()) {
            CheckNames(object, sprite, anim->Prefix, anim->OnEnableAnimation.Frames, "_OnEnable");
            CheckNames(object, sprite, anim->Prefix, anim->OnClickAnimation.Frames, "_OnClick");
            CheckNames(object, sprite, anim->Prefix, anim->OnPressAnimation.Frames, "_OnPress");
            CheckNames(object, sprite, anim->Prefix, anim->OnReleaseAnimation.Frames, "_OnRelease");
        }
        if (const auto* anim = object.GetComponent<UISpriteAnimation>()) {
            CheckNames(object, sprite, anim->Prefix, anim->Animation.Frames, "_Animation");
        }
        if (const auto* anim = object.GetComponent<UISpriteAnimationRandom>()) {
            CheckNames(object, sprite, anim->Prefix, anim->Animation.Frames, "_Animation");
        }
        if (const auto* anim = object.GetComponent<UISpriteAnimationControlled>()) {
            CheckNames(object, sprite, anim->Prefix, anim->Animation.Frames, "_Animation");
        }
        if (const auto* anim = object.GetComponent<UISpriteAnimationOnLevel>()) {
            for (const UISpriteAnimationObject_Extended& entry : anim->Animations) {
                CheckNames(object, sprite, entry.Prefix, entry.Frames, "_Animations");
            }
        }
        if (const auto* level = object.GetComponent<UISpriteOnLevel>()) {
            CheckNames(object, sprite, "", level->LevelSpriteNames, "_LevelSpriteNames");
        }
        if (const auto* follower = object.GetComponent<UIOffsetOnSprite>()) {
            std::vector<std::string> names;
            for (const UIOffsetOnSprite::SpriteOffset& entry : follower->Offsets) {
                names.push_back(entry.SpriteName);
            }
            // The offsets are keyed by the parent's sprite, not by one on the object itself. A
            // root object has no parent, so it passes null and fails if it has offsets.
            const engine::Object* parent = object.Parent();
            CheckNames(object, parent != nullptr ? parent->GetComponent<engine::WidgetSprite>() : nullptr, "", names,
                       "_Offsets");
        }
        if (const auto* toggle = object.GetComponent<UIToggleButton>()) {
            const engine::WidgetSprite* target =
                toggle->Target ? toggle->Target.Get() : object.GetComponentInChildren<engine::WidgetSprite>(true);
            // Both names go in whatever they hold, so this list is never empty: each toggle needs
            // a sprite with an atlas, and an empty name is looked up too.
            CheckNames(object, target, "", {toggle->OnSprite, toggle->OffSprite}, "onSprite/offSprite");
        }
        for (const engine::Object* child : object.Children()) {
            CheckObject(*child);
        }
    }

    // Sprite names looked up in an atlas: none would mean the scenes were not searched.
    int checked = 0;
};

TEST_F(UIAnimationContentTest, EveryFrameAndLevelSpriteIsInItsSpritesAtlas) {
    engine::test::Harness harness(ShippedGameConfig());
    ForEachShippedScene([this](const std::vector<engine::Object*>& roots) {
        for (const engine::Object* root : roots) {
            CheckObject(*root);
        }
    });
    EXPECT_GT(checked, 0) << "no shipped scene holds a widget animation, a level sprite or a toggle";
}

} // namespace
} // namespace squelbo
