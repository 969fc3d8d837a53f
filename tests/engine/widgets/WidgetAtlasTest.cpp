#include "engine/widgets/WidgetAtlas.h"

#include "WidgetFixture.h"
#include "engine/widgets/WidgetSprite.h"

namespace engine::test {
namespace {

class WidgetAtlasTest : public WidgetFixture {
protected:
    WidgetAtlasTest() {
        _atlas = Make("Sheet").AddComponent<WidgetAtlas>().Get();
        _atlas->SetSprites({{"Play", {0, 0, 64, 32}}, {"Star", {64, 0, 16, 16}}});
        _atlas->SetMaterial("Widgets/Sheet");
    }

    WidgetAtlas* _atlas = nullptr;
};

TEST_F(WidgetAtlasTest, AnAtlasAddedAtRunTimeSharesTheSheetButKeepsItsOwnMaterial) {
    Object& tinted = Make("Tinted");
    auto copy = tinted.AddComponent<WidgetAtlas>();
    const auto before = copy->Version();
    copy->ShareFrom(*_atlas);

    EXPECT_GT(copy->Version(), before);
    EXPECT_EQ(copy->Material, "Widgets/Sheet");
    EXPECT_EQ(copy->Find("Star"), (Rect{64, 0, 16, 16}));

    copy->SetMaterial("Widgets/SheetHsv");
    EXPECT_EQ(copy->Material, "Widgets/SheetHsv");
    EXPECT_EQ(_atlas->Material, "Widgets/Sheet");

    auto sprite = Make("Icon").AddComponent<WidgetSprite>();
    sprite->SetAtlas(copy.Get());
    sprite->SetSpriteName("Play");
    EXPECT_EQ(sprite->SpriteRect(), (Rect{0, 0, 64, 32}));
    _log.ExpectNoErrors();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(WidgetAtlasTest, AMissingSpriteWarnsOnceNamingAtlasAndSprite) {
    auto sprite = Make("Icon").AddComponent<WidgetSprite>();
    sprite->SetSpriteName("Nope"); // no atlas yet: nothing to check against
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);

    sprite->SetAtlas(_atlas);
    sprite->SetSpriteName("Nope");
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Atlas 'Sheet' has no sprite 'Nope'"));
    EXPECT_EQ(sprite->SpriteRect(), std::nullopt);

    sprite->SetSpriteName("Star");
    EXPECT_EQ(sprite->SpriteRect(), (Rect{64, 0, 16, 16}));
    sprite->SetSpriteName("Gone");
    EXPECT_EQ(_log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "'Gone'"));
}

} // namespace
} // namespace engine::test
