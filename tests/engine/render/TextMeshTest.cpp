/*
 * Tests text size and placement, the link between a text and its font's material, and where fonts
 * get their bytes. Bounds are worked out from the character count, line count, em size and anchor
 * rather than from real glyphs, so the expected boxes can be computed by hand. Fonts are either
 * bundled files, read when their bytes are first asked for, or dynamic ones made by name from the
 * configured list of installed fonts. The two tests at the end do without RenderFixture, as one
 * needs another engine configuration and the other loads its font directly.
 */
#include "engine/render/TextMesh.h"

#include "RenderFixture.h"
#include "engine/content/ContentStore.h"
#include "engine/render/Font.h"
#include "engine/storage/Files.h"
#include "engine/storage/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class TextMeshTest : public RenderFixture {
protected:
    // The fields are set inside the build callback. The returned reference is to the component in
    // the built object, so callers can go on changing it.
    TextMesh& MakeText(const std::string& text, TextAnchor anchor) {
        TextMesh* made = nullptr;
        _harness.Build("Text", [&](Object& root) {
            made = root.AddComponent<TextMesh>().Get();
            made->Text = text;
            made->FontSize = 20; // an em of 2 units
            made->Anchor = anchor;
        });
        return *made;
    }
};

TEST_F(TextMeshTest, BoundsUseHalfAnEmPerCharacterAndAnEmPerLine) {
    struct Case {
        TextAnchor Anchor;
        Vector3 Min;
        Vector3 Max;
    };
    // "Score\n12" is 5 characters wide (5 units) and 2 lines tall (4 units).
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, -4, 0}, {5, 0, 0}},
        {TextAnchor::MiddleCenter, {-2.5f, -2, 0}, {2.5f, 2, 0}},
        {TextAnchor::LowerRight, {-5, 0, 0}, {0, 4, 0}},
    };
    for (const Case& c : cases) {
        const TextMesh& text = MakeText("Score\n12", c.Anchor);
        const std::optional<Bounds> bounds = text.LocalBounds();
        ASSERT_TRUE(bounds);
        EXPECT_EQ(bounds->Min(), c.Min) << static_cast<int>(c.Anchor);
        EXPECT_EQ(bounds->Max(), c.Max) << static_cast<int>(c.Anchor);
    }
    // Five bytes but three characters, so counting bytes would give the wrong width. The hex
    // escape ends at the "t", which is not a hex digit.
    TextMesh& accented = MakeText("\xc3\xa9t\xc3\xa9", TextAnchor::UpperLeft); // three code points
    accented.CharacterSize = 0.5f;
    EXPECT_EQ(accented.LongestLine(), 3);
    // Character size scales the em: 2 units times 0.5 is 1, so three characters at half an em are
    // 1.5 wide and the line is 1 tall.
    EXPECT_EQ(accented.LocalBounds()->Size(), Vector3(1.5f, 1, 0));
    // Empty text has no box at all, rather than one of zero size.
    EXPECT_FALSE(MakeText("", TextAnchor::UpperLeft).LocalBounds());
}

TEST_F(TextMeshTest, TakesTheFontMaterialAndSize) {
    const auto font = ContentStore::Instance().Load<Font>("Fonts/Chunky");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Bytes().substr(4), "test-font-bytes");
    EXPECT_FALSE(font->IsDynamic());
    TextMesh& text = MakeText("Hi", TextAnchor::UpperLeft);
    // A size of 0 means the font's own size, which the em check at the end relies on.
    text.FontSize = 0;
    text.SetFont(font);
    EXPECT_EQ(text.SharedMaterial(), font->GetMaterial());
    EXPECT_EQ(text.SharedMaterial()->ShaderName(), "Unlit/Text");
    EXPECT_FLOAT_EQ(text.EmSize(), font->Size() * 0.1f);
}

TEST_F(TextMeshTest, SceneTextGetsItsFontMaterialOnCreation) {
    ContentStore::Instance().AddSceneJson("Sign", R"({"format": 1, "roots": [{"name": "Sign", "components": [
        {"type": "TextMesh", "fields": {"_Text": "GO", "_Font": {"asset": "Fonts/Chunky"}, "_Anchor": "MiddleCenter",
                                        "_FontStyle": "Bold", "_Colour": [1, 0, 0]}}]}]})");
    _harness.LoadScene("Sign");
    const auto* text = _harness.GetWorld().Find("Sign")->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->FontStyle, FontStyle::Bold);
    EXPECT_EQ(text->Colour, Colour::Red);
    ASSERT_NE(text->SharedMaterial(), nullptr);
    // Nothing in the scene names a material; the text takes it from its font while being created.
    EXPECT_EQ(text->SharedMaterial(), text->Font->GetMaterial());
    _log.ExpectNoErrors();
}

TEST_F(TextMeshTest, DynamicFontsComeFromTheInstalledList) {
    // The list comes from the fixture's configuration, not from the machine the test runs on.
    EXPECT_THAT(Fonts::InstalledFontNames(), ElementsAre("Arial", "Courier New"));
    const auto arial = Fonts::CreateDynamicFont("Arial", 24);
    EXPECT_TRUE(arial->IsDynamic());
    EXPECT_EQ(arial->Size(), 24);
    arial->GetMaterial()->SetShader("Unlit/Text");
    _log.ExpectNoErrors();
    Fonts::CreateDynamicFont("Comic", 12);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Font 'Comic' is not installed"));
}

TEST(DefaultFontTest, StandsInWithItsBytesForFontsTheDeviceLacks) {
    // Made before the harness, so that a warning during the engine's start is counted as well.
    LogCapture log;
    EngineConfig config = Harness::TestConfig();
    config.ContentRoot = SQUELBO_TEST_DATA_DIR "/render";
    config.InstalledFonts = {"Arial"};
    config.DefaultFont = "Fonts/Chunky";
    Harness harness(config);
    const auto chunky = ContentStore::Instance().Load<Font>("Fonts/Chunky");
    ASSERT_NE(chunky, nullptr);

    const auto missing = Fonts::CreateDynamicFont("LiberationSans", 128);
    EXPECT_EQ(missing->Bytes(), chunky->Bytes());
    EXPECT_EQ(missing->Size(), 128);
    EXPECT_TRUE(Fonts::CreateDynamicFont("Arial", 20)->Bytes().empty()) << "installed fonts are the device's own";
    // With a default font set, a missing font is no cause for the warning that the test above
    // expects.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Only drawing needs a bundled font's bytes, so its file is read then; one gone by then is said
// once and draws nothing.
TEST(BundledFontTest, ReadsItsFileOnTheFirstUseOfItsBytes) {
    const std::string source = SQUELBO_TEST_DATA_DIR "/render/Fonts/Chunky.ttf";
    const ReadResult expected = Files::ReadAll(source);
    ASSERT_TRUE(expected);
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed before use" : "in place");
        TempFolder folder;
        const std::string file = folder / "Chunky.ttf";
        // The test works on a copy, because one of the two rounds deletes the file.
        std::filesystem::copy_file(source, file);
        LogCapture log;
        const auto font = std::dynamic_pointer_cast<Font>(Font::Load(file, "Fonts/Chunky"));
        ASSERT_NE(font, nullptr);
        if (removed) {
            // Deleted after the load and before the first call to Bytes, so a font that read its
            // file while loading would still have bytes and fail below.
            std::filesystem::remove(file);
        }
        EXPECT_EQ(font->Bytes(), removed ? std::string() : expected.Bytes);
        // Asks a second time: the failed read must not be tried and reported again, or the count
        // below would be 2.
        EXPECT_EQ(font->Bytes().size(), removed ? 0 : expected.Bytes.size());
        EXPECT_EQ(log.Count(LogLevel::Error), removed ? 1 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Fonts/Chunky.ttf: couldn't be read"), removed);
    }
}

} // namespace
} // namespace engine::test
