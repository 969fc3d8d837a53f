/*
 * Pins how a toggle button picks the sprite it changes and when it reports its state. SetOn
 * changes state and sprite without a callback, while OnClick flips the state and calls OnToggle,
 * whose answers collect in toggled. The target is the first sprite found from the button's own
 * object downwards.
 */
#include "ui/UIToggleButton.h"

#include "src/ui/WidgetAnimationFixture.h"

#include <vector>

namespace squelbo::test {
namespace {

class UIToggleButtonTest : public WidgetAnimationFixture {
protected:
    // A toggle whose sprite sits on a child, below which another sprite waits, as on a button
    // with an icon that has a shadow of its own.
    UIToggleButton& MakeToggle(engine::WidgetSprite*& icon, engine::WidgetSprite*& shadow) {
        UIToggleButton* toggle = nullptr;
        harness.Build("MusicToggle", [&](engine::Object& root) {
            toggle = root.AddComponent<UIToggleButton>().Get();
            toggle->OnSprite = "On";
            toggle->OffSprite = "Off";
            toggle->OnToggle = [this](bool on) { toggled.push_back(on); };
            engine::Object* iconObject = engine::World::Current().CreateInert("Icon", &root);
            icon = iconObject->AddComponent<engine::WidgetSprite>().Get();
            icon->SpriteName = "Idle";
            // The shadow is a child of the icon, not a sibling, so a depth-first search meets the
            // icon first.
            shadow = engine::World::Current().CreateInert("Shadow", iconObject)->AddComponent<engine::WidgetSprite>().Get();
            shadow->SpriteName = "Idle";
        });
        return *toggle;
    }

    std::vector<bool> toggled;
};

TEST_F(UIToggleButtonTest, SetOnShowsTheStateQuietlyAndAClickFlipsItAloud) {
    engine::WidgetSprite* icon = nullptr;
    engine::WidgetSprite* shadow = nullptr;
    auto& toggle = MakeToggle(icon, shadow);

    // Before its start: the target is found on first use, the first sprite depth first.
    ASSERT_FALSE(toggle.IsStarted());
    toggle.SetOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(icon->SpriteName, "On");
    EXPECT_EQ(shadow->SpriteName, "Idle");
    toggle.SetOn(false);
    EXPECT_EQ(icon->SpriteName, "Off");
    // Two SetOn calls and no entry: only clicks reach OnToggle.
    EXPECT_EQ(toggled, std::vector<bool>{});

    // This frame takes the button past its start, so the clicks are tested after it and the calls
    // above before it.
    harness.RunFrames(1);
    toggle.OnClick();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(icon->SpriteName, "On");
    toggle.OnClick();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(icon->SpriteName, "Off");
    // One entry per click, holding the state after the flip.
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
}

TEST_F(UIToggleButtonTest, ASpriteOnItsOwnObjectComesFirst) {
    auto& own = MakeAnimated<UIToggleButton>("SoundToggle", [](UIToggleButton& toggle) {
        toggle.OnSprite = "On";
        toggle.OffSprite = "Off";
        // The child's sprite is a decoy: MakeAnimated has already put one on the button's own
        // object, and that one must win.
        engine::World::Current().CreateInert("Icon", &toggle.GetObject())->AddComponent<engine::WidgetSprite>();
    });
    harness.RunFrames(1);
    EXPECT_EQ(own.Target.Get(), sprite);
    own.OnClick();
    EXPECT_EQ(sprite->SpriteName, "On");
}

TEST_F(UIToggleButtonTest, WithoutAnySpriteAClickDoesNothing) {
    UIToggleButton* toggle = nullptr;
    harness.Build("Bare", [&](engine::Object& root) {
        toggle = root.AddComponent<UIToggleButton>().Get();
        toggle->OnToggle = [this](bool on) { toggled.push_back(on); };
    });
    harness.RunFrames(1);
    toggle->OnClick();
    toggle->SetOn(true); // still remembers the state for when it is shown
    EXPECT_TRUE(toggle->IsOn());
    // Without a sprite neither the click nor SetOn may call OnToggle.
    EXPECT_EQ(toggled, std::vector<bool>{});
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
