/*
 * Checks how an atlas resolves sprite names to pixel rectangles, whether the sprites are set
 * inline, shared from another atlas or read from a generated list in the content folder. One
 * fixture builds a small inline atlas; the other writes content files, points the content store at
 * them and then creates atlases or loads a scene. Sprites in turn ask their atlas for a rectangle.
 * The captured log is part of the contract: bad data must be reported once, not at every look-up.
 */
#include "engine/widgets/WidgetAtlas.h"

#include "WidgetFixture.h"
#include "engine/content/ContentStore.h"
#include "engine/content/SceneFile.h"
#include "engine/widgets/WidgetAtlasSpriteList.h"
#include "engine/widgets/WidgetSprite.h"

#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

// Starts each test with an atlas on the object Sheet, holding two inline sprites, Play and Star,
// and a material.
class WidgetAtlasTest : public WidgetFixture {
protected:
    WidgetAtlasTest() {
        _atlas = Make("Sheet").AddComponent<WidgetAtlas>().Get();
        _atlas->SetSprites({{"Play", {0, 0, 64, 32}}, {"Star", {64, 0, 16, 16}}});
        _atlas->SetMaterial("Widgets/Sheet");
    }

    // Points at the component on the Sheet object and doesn't own it.
    WidgetAtlas* _atlas = nullptr;
};

// Atlases naming generated sprite lists, read from content files.
class WidgetAtlasListTest : public WidgetFixture {
protected:
    // Only works out the path inside the harness's data folder; the directories come into being
    // with the first Write.
    WidgetAtlasListTest() { _root = std::filesystem::path(_harness.DataFolder()) / "content"; }

    // Creates the folders leading to the file first, because an ofstream doesn't create them and
    // would fail without a word. The temporary stream closes at the end of the statement, so the
    // text is on disk when this returns.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Called after the files are written in every test here. A failed ASSERT leaves only this
    // helper, so the test itself would carry on.
    void UseContent() { ASSERT_TRUE(ContentStore::Instance().SetRoot(_root.string())); }

    // Takes a scene from JSON text to live objects: parse, instantiate, then make the root live.
    // The scene must have exactly one root, which is returned. The EXPECTs don't stop the
    // function, so a broken scene text goes on to dereference an empty result.
    Object& Load(const std::string& text) {
        std::string error;
        const auto file = SceneFile::Parse(text, "Ui.scene.json", error);
        EXPECT_TRUE(file) << error;
        const auto roots = SceneFile::Instantiate(*file, "Ui.scene.json");
        EXPECT_TRUE(roots && roots->size() == 1);
        World::Current().MakeLive(*roots->front(), "");
        return *roots->front();
    }

    WidgetAtlas& ListAtlas(const std::string& name, const std::string& list) {
        auto atlas = Make(name).AddComponent<WidgetAtlas>();
        atlas->SetSpriteList(list);
        // Asks for the sprites once, so that look-ups made by the caller are repeated uses of the
        // same list.
        atlas->CurrentSprites();
        return *atlas;
    }

    std::filesystem::path _root;
};

// Both rectangles end exactly on the picture's edge, which is still inside: Play reaches 160 + 96
// = 256 in height and Card 256 + 256 = 512 in width.
constexpr const char* GoodList = R"({"size": [512, 256], "sprites": [
    {"name": "Play", "rect": [0, 160, 256, 96]},
    {"name": "Card", "rect": [256, 0, 256, 256]}]})";

TEST_F(WidgetAtlasListTest, ScenesNameAListBesideItsPictureAndEveryAtlasReadsTheSameRectangles) {
    Write("GUI/Sheet.atlas.json", GoodList);
    Write("GUI/Sheet.mat.json", R"({"shader": "Widget/Sprite", "properties": {"_MainTex": {"asset": "GUI/Sheet"}}})");
    UseContent();
    // The sprite comes before its atlas, so it asks before the atlas has been created.
    Object& root = Load(R"({"format": 1, "roots": [{"name": "Ui", "layer": 13, "children": [
        {"name": "Button", "components": [{"type": "WidgetSprite", "fields": {
            "_Atlas": {"obj": 1}, "_SpriteName": "Play"}}]},
        {"id": 1, "name": "Common", "components": [{"type": "WidgetAtlas", "fields": {
            "_Material": "GUI/Sheet", "_SpriteList": "GUI/Sheet"}}]},
        {"id": 2, "name": "Other", "components": [{"type": "WidgetAtlas", "fields": {"_SpriteList": "GUI/Sheet"}}]}]}]})");

    const auto* sprite = root.FindDescendant("Button")->GetComponent<WidgetSprite>();
    // The reference to object 1 has to resolve even though that atlas comes later in the scene.
    EXPECT_EQ(sprite->SpriteRect(), (Rect{0, 160, 256, 96}));
    const auto* common = root.FindDescendant("Common")->GetComponent<WidgetAtlas>();
    const auto* other = root.FindDescendant("Other")->GetComponent<WidgetAtlas>();
    EXPECT_EQ(common->Find("Card"), (Rect{256, 0, 256, 256}));
    // Addresses are compared, not contents: two atlases naming the same list must share one parsed
    // copy.
    EXPECT_EQ(&common->CurrentSprites(), &other->CurrentSprites());
    EXPECT_EQ(common->CurrentSprites().size(), 2u);
    _log.ExpectNoErrors();
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);

    // Inline sprites set in code take over from the list.
    auto* retinted = root.FindDescendant("Other")->GetComponent<WidgetAtlas>();
    retinted->SetSprites({{"Dot", {0, 0, 4, 4}}});
    EXPECT_EQ(retinted->Find("Play"), std::nullopt);
    EXPECT_EQ(retinted->Find("Dot"), (Rect{0, 0, 4, 4}));
}

TEST_F(WidgetAtlasListTest, AMissingOrDamagedListLogsOneErrorAndLeavesTheAtlasEmpty) {
    struct Case {
        const char* List;
        const char* Text; // null: no file
        const char* Says;
    };
    // Each row breaks one rule and gives a piece of the message expected for it. In GUI/Outside, x
    // = 60 plus width 8 is 68, beyond the 64 pixel picture; GUI/Empty lies within the picture but
    // has no width.
    const Case cases[] = {
        {"GUI/Absent", nullptr, "is not in the content (no GUI/Absent.atlas.json)"},
        {"GUI/NotJson", "{\"size\": [", "not a JSON object"},
        {"GUI/NoSize", R"({"sprites": []})", "\"size\""},
        {"GUI/ZeroSize", R"({"size": [0, 64], "sprites": []})", "\"size\""},
        {"GUI/NoList", R"({"size": [64, 64], "sprites": {"Play": [0, 0, 8, 8]}})", "\"sprites\" is not a list"},
        {"GUI/NoName", R"({"size": [64, 64], "sprites": [{"rect": [0, 0, 8, 8]}]})", "sprites[0].name is missing"},
        {"GUI/Twice", R"({"size": [64, 64], "sprites": [{"name": "A", "rect": [0, 0, 8, 8]},
            {"name": "A", "rect": [8, 0, 8, 8]}]})", "sprites[1].name 'A' is listed twice"},
        {"GUI/Fraction", R"({"size": [64, 64], "sprites": [{"name": "A", "rect": [0, 0, 8.5, 8]}]})",
         "sprites[0].rect of 'A' needs four whole pixel numbers"},
        {"GUI/Outside", R"({"size": [64, 64], "sprites": [{"name": "A", "rect": [60, 0, 8, 8]}]})",
         "sprites[0].rect of 'A' is not inside the 64 x 64 picture"},
        {"GUI/Empty", R"({"size": [64, 64], "sprites": [{"name": "A", "rect": [0, 0, 0, 8]}]})", "not inside"},
    };
    for (const Case& c : cases) {
        if (c.Text != nullptr) {
            Write(std::string(c.List) + ".atlas.json", c.Text);
        }
    }
    UseContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List);
        // The log keeps growing over the rows, so each one measures its own increase.
        const int before = _log.Count(LogLevel::Error);
        WidgetAtlas& atlas = ListAtlas("Sheet", c.List);
        atlas.Find("A");
        atlas.Find("Play");
        // The sprites have been asked for three times by now, once in ListAtlas and twice here,
        // yet only one error may be added: the failure has to be remembered.
        EXPECT_EQ(_log.Count(LogLevel::Error), before + 1);
        EXPECT_TRUE(_log.Contains(LogLevel::Error, "Atlas 'Sheet': sprite list '" + std::string(c.List) + "'"));
        EXPECT_TRUE(_log.Contains(LogLevel::Error, c.Says));
        // GUI/Twice begins with a valid A, but a single bad entry discards the whole list.
        EXPECT_TRUE(atlas.CurrentSprites().empty());
    }
}

TEST_F(WidgetAtlasListTest, InlineSpritesBesideAListAreIgnoredWithAWarning) {
    Write("GUI/Sheet.atlas.json", GoodList);
    UseContent();
    auto atlas = Make("Both").AddComponent<WidgetAtlas>();
    // The fields are written directly to get both sources at once; SetSprites would make the
    // inline sprites take over from the list.
    atlas->Sprites = {{"Stale", {0, 0, 4, 4}}};
    atlas->SpriteList = "GUI/Sheet";
    EXPECT_EQ(atlas->Find("Stale"), std::nullopt);
    EXPECT_EQ(atlas->Find("Play"), (Rect{0, 160, 256, 96}));
    // Two look-ups have been made, but the warning comes only once.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Atlas 'Both' names sprite list 'GUI/Sheet'; its inline sprites"));
    _log.ExpectNoErrors();
}

// Look-ups go through an index of the names, which must follow every change of the sprites.
TEST_F(WidgetAtlasTest, LookUpsFollowTheSpritesAsTheyChange) {
    EXPECT_EQ(_atlas->Find("Star"), (Rect{64, 0, 16, 16}));
    _atlas->SetSprites({{"Moon", {0, 32, 8, 8}}, {"Moon", {8, 32, 8, 8}}});
    EXPECT_FALSE(_atlas->Has("Star"));
    // Has and Find must agree with the new sprites, and of two entries with the same name the
    // earlier one counts.
    EXPECT_EQ(_atlas->Find("Moon"), (Rect{0, 32, 8, 8})) << "the first of a repeated name";
    WidgetAtlas& copy = *Make("Copy").AddComponent<WidgetAtlas>().Get();
    // This failed look-up comes before the sharing on purpose: an index built while the atlas was
    // empty must not outlive ShareFrom.
    EXPECT_FALSE(copy.Has("Moon"));
    copy.ShareFrom(*_atlas);
    EXPECT_TRUE(copy.Has("Moon"));
}

TEST_F(WidgetAtlasTest, AnAtlasAddedAtRunTimeSharesTheSheetButKeepsItsOwnMaterial) {
    Object& tinted = Make("Tinted");
    auto copy = tinted.AddComponent<WidgetAtlas>();
    // Taken before sharing, so the test can show that ShareFrom raises the version and so marks
    // the sprites as changed.
    const auto before = copy->Version();
    copy->ShareFrom(*_atlas);

    EXPECT_GT(copy->Version(), before);
    // ShareFrom brings the material along as a starting value. Replacing it on the copy must not
    // reach back to the source atlas.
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
    // The same missing name is set again with an atlas in place; assigning the atlas and repeating
    // the name may produce one warning between them.
    sprite->SetSpriteName("Nope");
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Atlas 'Sheet' has no sprite 'Nope'"));
    EXPECT_EQ(sprite->SpriteRect(), std::nullopt);

    sprite->SetSpriteName("Star");
    EXPECT_EQ(sprite->SpriteRect(), (Rect{64, 0, 16, 16}));
    sprite->SetSpriteName("Gone");
    // Star was found and added nothing, while Gone is a different missing name and earns its own
    // warning, making two.
    EXPECT_EQ(_log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "'Gone'"));
}

} // namespace
} // namespace engine::test
