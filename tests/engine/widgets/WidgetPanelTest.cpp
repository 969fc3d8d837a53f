/*
 * Checks how panels affect the widgets below them, in visibility and in alpha. The fixture nests
 * an outer panel, an inner panel and a sprite; each test changes one level and reads the combined
 * result from the sprite.
 */
#include "engine/widgets/WidgetPanel.h"

#include "WidgetFixture.h"
#include "engine/widgets/WidgetSprite.h"

namespace engine::test {
namespace {

class WidgetPanelTest : public WidgetFixture {
protected:
    WidgetPanelTest()
        : _outer(Make("Outer")), _inner(Make("Inner", &_outer)), _item(Make("Item", &_inner)) {
        _outerPanel = _outer.AddComponent<WidgetPanel>().Get();
        _innerPanel = _inner.AddComponent<WidgetPanel>().Get();
        _sprite = _item.AddComponent<WidgetSprite>().Get();
    }

    // Declared from the top down because members are initialised in this order, and each object is
    // the parent of the next.
    Object& _outer;
    Object& _inner;
    Object& _item;
    WidgetPanel* _outerPanel;
    WidgetPanel* _innerPanel;
    WidgetSprite* _sprite;
};

TEST_F(WidgetPanelTest, ADisabledPanelAnywhereAboveHidesTheWidget) {
    EXPECT_TRUE(_sprite->IsShown());

    _outerPanel->SetEnabled(false);
    EXPECT_FALSE(_sprite->IsShown());
    EXPECT_TRUE(_sprite->IsActiveAndEnabled()); // hidden, not disabled
    // Each switch is restored before the next is tried, so only one cause can hide the sprite at a
    // time.
    _outerPanel->SetEnabled(true);

    _innerPanel->SetEnabled(false);
    EXPECT_FALSE(_sprite->IsShown());
    _innerPanel->SetEnabled(true);

    _sprite->SetEnabled(false);
    EXPECT_FALSE(_sprite->IsShown());
    _sprite->SetEnabled(true);

    _inner.SetActive(false);
    EXPECT_FALSE(_sprite->IsShown());
}

TEST_F(WidgetPanelTest, AlphaMultipliesDownThePanels) {
    _outerPanel->SetAlpha(0.5f);
    _innerPanel->SetAlpha(0.5f);
    _sprite->SetAlpha(0.8f);

    EXPECT_FLOAT_EQ(_outerPanel->EffectiveAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(_innerPanel->EffectiveAlpha(), 0.25f);
    // 0.5 * 0.5 * 0.8 = 0.2: both panels and the sprite's own alpha.
    EXPECT_FLOAT_EQ(_sprite->EffectiveAlpha(), 0.2f);

    // A panel on the widget's own object counts too.
    _item.AddComponent<WidgetPanel>()->SetAlpha(0.5f);
    // The added panel halves it again, 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(_sprite->EffectiveAlpha(), 0.1f);
}

} // namespace
} // namespace engine::test
