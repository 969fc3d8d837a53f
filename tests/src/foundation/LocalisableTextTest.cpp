/*
 * Checks how a LocalisableText puts the text of its key on a label or text mesh, hides and
 * restores that visual, moves by its offset and takes on a system font. The fixture starts the
 * harness with French as the system language, adds a small table to the content store and then
 * initialises Localization, so lookups are French unless a test switches language. Tests set the
 * component's fields inside the Build callback, because the text has already been enabled when
 * Build returns, and then read the result from the visual. The font choice tests reuse the fixture
 * with their own lists of installed fonts.
 */
#include "foundation/LocalisableText.h"
#include "foundation/Localization.h"

#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace squelbo {
namespace {

using engine::Object;

// The SIGN cells hold a backslash followed by an n, not a line break, so the tests can tell a
// mesh, which breaks the line, from a label, which does not. Only the Russian column says YES to
// USE_SYSTEM_FONT; the French tests rely on its NO.
constexpr const char* Table = "Key,English,French,Russian\n"
                              "HELLO,Hello,Bonjour,Привет\n"
                              "SIGN,Top\\nBottom,Haut\\nBas,\n"
                              "USE_SYSTEM_FONT,NO,NO,YES\n";

// The fonts and language go into the configuration before the harness is constructed from it.
// French is not the first column, so a result of "Bonjour" shows that the language was really
// chosen and not merely fallen back to.
engine::EngineConfig ConfigWithFonts(std::vector<std::string> installed) {
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.InstalledFonts = std::move(installed);
    config.SystemLanguage = "French";
    return config;
}

class LocalisableTextTest : public ::testing::Test {
protected:
    // The default argument gives the plain TEST_F tests the constructor without arguments that
    // GoogleTest needs, with no fonts installed.
    explicit LocalisableTextTest(std::vector<std::string> installedFonts = {})
        : harness(ConfigWithFonts(std::move(installedFonts))) {
        engine::TypeList::RegisterAll();
        // The table has to be in the store before Init, which matches the system language against
        // the table's columns.
        engine::ContentStore::Instance().AddText("Localization", Table);
        Localization::Init();
    }

    // A text component with its label or text mesh on a child, as panels are built.
    LocalisableText& MakeText(const std::string& key, bool mesh, const std::string& shown = {}) {
        // Filled in by the callback, which Build runs before it returns; the reference handed back
        // at the end depends on that.
        LocalisableText* text = nullptr;
        harness.Build("Text", [&](Object& root) {
            text = root.AddComponent<LocalisableText>().Get();
            text->LocalisationKey = key;
            // With the visual on a child, the text can deactivate it while its own object stays
            // active.
            Object* child = harness.GetWorld().CreateInert("Visual", &root);
            if (mesh) {
                // Written straight to the field, before the text is enabled. It matters when the
                // key is empty, since the text then takes its key from here.
                child->AddComponent<engine::TextMesh>()->Text = shown;
            } else {
                child->AddComponent<engine::WidgetLabel>()->Text = shown;
            }
        });
        return *text;
    }

    // The mesh is asked first and the label is used without a null check, so the text passed in
    // must have found one of the two.
    static std::string Shown(const LocalisableText& text) {
        return text.GetTextMesh() != nullptr ? text.GetTextMesh()->Text : text.GetLabel()->Text;
    }

    // Declared before the harness, so it is constructed first and destroyed last and is there for
    // the harness's whole life.
    engine::test::LogCapture log;
    engine::test::Harness harness;
};

TEST_F(LocalisableTextTest, EnablingShowsTheKeysTextOnALabelOrA3DMesh) {
    const struct {
        const char* Key;
        bool Mesh;
        const char* Shown; // already on the visual before enabling
        const char* Expected;
    } cases[] = {
        {"HELLO", false, "", "Bonjour"},
        {"SIGN", true, "", "Haut\nBas"},
        {"SIGN", false, "", "Haut\\nBas"}, // labels take the text as written
        {"", false, "HELLO", "Bonjour"},   // the key written into the label itself
        {"", true, "HELLO", "Bonjour"},
        {"", false, "Not a key", "Not a key"},
    };
    for (const auto& c : cases) {
        const LocalisableText& text = MakeText(c.Key, c.Mesh, c.Shown);
        EXPECT_EQ(Shown(text), c.Expected) << c.Key << " / " << c.Shown;
        // An empty key is replaced by the text found on the visual: a label reading "HELLO" gives
        // the key "HELLO" and then shows "Bonjour". "Not a key" becomes the key as well, and stays
        // on show because a lookup that finds no row returns the key itself.
        EXPECT_EQ(text.LocalisationKey, *c.Key != '\0' ? c.Key : c.Shown);
    }
    log.ExpectNoErrors();
}

TEST_F(LocalisableTextTest, TextWrittenFromCodeIsKeptAsTheKeyAndSurvivesReenabling) {
    LocalisableText& text = MakeText("HELLO", false);
    // SetText stores the text as the key too. Otherwise the next enable would look up "HELLO"
    // again and put "Bonjour" over the score.
    text.SetText("Score 12");
    EXPECT_EQ(Shown(text), "Score 12");
    EXPECT_EQ(text.LocalisationKey, "Score 12");

    // Enabling looks the key up again. No row is called "Score 12", so the lookup gives back the
    // same words.
    text.SetEnabled(false);
    text.SetEnabled(true);
    EXPECT_EQ(Shown(text), "Score 12");

    text.SetText("HELLO"); // a key written from code is looked up again on the next enable
    text.SetEnabled(false);
    text.SetEnabled(true);
    EXPECT_EQ(Shown(text), "Bonjour");
}

TEST_F(LocalisableTextTest, DisablingHidesTheVisualAndAnythingHidingItIsUndoneEachFrame) {
    LocalisableText& text = MakeText("HELLO", false);
    Object& visual = text.GetLabel()->GetObject();

    text.SetEnabled(false);
    EXPECT_FALSE(visual.ActiveSelf());
    text.SetEnabled(true);
    EXPECT_TRUE(visual.ActiveSelf());

    // Switched off directly, behind the component's back; one frame is enough for the enabled text
    // to switch it on again.
    visual.SetActive(false);
    harness.RunFrames(1);
    EXPECT_TRUE(visual.ActiveSelf());

    // The whole object hidden and shown again brings the visual back with it.
    text.GetObject().SetActive(false);
    // ActiveSelf reads the visual's own flag, which a hidden parent alone would leave set, so the
    // text must have cleared it when its object went inactive.
    EXPECT_FALSE(visual.ActiveSelf());
    text.GetObject().SetActive(true);
    // This needs the flags of both the parent and the visual to be on again.
    EXPECT_TRUE(visual.ActiveInHierarchy());
    EXPECT_EQ(Shown(text), "Bonjour");
}

// A label on the text's own object, as the global panels have it: disabling the text must not
// deactivate its own object, or nothing could enable it again.
TEST_F(LocalisableTextTest, ALabelOnItsOwnObjectStaysActiveWhenTheTextIsDisabled) {
    LocalisableText* text = nullptr;
    harness.Build("Text", [&text](Object& root) {
        // With the label on the root itself, the text's object and its visual's object are one and
        // the same.
        root.AddComponent<engine::WidgetLabel>();
        text = root.AddComponent<LocalisableText>().Get();
        text->LocalisationKey = "HELLO";
    });
    EXPECT_EQ(Shown(*text), "Bonjour");
    text->SetEnabled(false);
    EXPECT_TRUE(text->GetObject().ActiveSelf());
    text->SetEnabled(true);
    EXPECT_EQ(Shown(*text), "Bonjour");
}

TEST_F(LocalisableTextTest, ActivateFalseHidesTheObjectAndItsChildren) {
    LocalisableText& text = MakeText("HELLO", false);
    Object& visual = text.GetLabel()->GetObject();
    // Both objects' own flags go off, not just the visibility the child inherits.
    text.Activate(false);
    EXPECT_FALSE(text.GetObject().ActiveSelf());
    EXPECT_FALSE(visual.ActiveSelf());

    // Written past the component while it is hidden, so "Bonjour" can only return if
    // Activate(true) looks the key up again.
    text.GetLabel()->SetText("stale");
    text.Activate(true);
    EXPECT_TRUE(text.GetObject().ActiveInHierarchy());
    EXPECT_TRUE(visual.ActiveInHierarchy());
    EXPECT_EQ(Shown(text), "Bonjour");
}

TEST_F(LocalisableTextTest, TheOffsetMovesTheObjectOnceWhenItStarts) {
    LocalisableText* text = nullptr;
    harness.Build("Text", [&](Object& root) {
        root.GetTransform().SetLocalPosition(engine::Vector3(1, 2, 3));
        text = root.AddComponent<LocalisableText>().Get();
        text->SystemFontOffset = engine::Vector3(0, 0.5f, 0);
    });
    // The extra frames and the re-enable give the offset chances to be added again. Once gives y =
    // 2 + 0.5 = 2.5, while twice would give 3. The field reads zero afterwards, so nothing is left
    // to add.
    harness.RunFrames(2);
    text->SetEnabled(false);
    text->SetEnabled(true);
    harness.RunFrames(1);
    EXPECT_EQ(text->GetTransform().LocalPosition(), engine::Vector3(1, 2.5f, 3));
    EXPECT_EQ(text->SystemFontOffset, engine::Vector3());
}

TEST_F(LocalisableTextTest, OwnFontsStayWhenTheLanguageNeedsNoSystemFont) {
    const LocalisableText& text = MakeText("HELLO", true);
    EXPECT_FALSE(text.ShouldUseSysFont());
    // The font is static and made on demand, so null here means that no text has asked for one.
    EXPECT_EQ(LocalisableText::SystemFont(), nullptr);
    EXPECT_EQ(text.GetTextMesh()->Font, nullptr);
}

TEST_F(LocalisableTextTest, TheSystemFontGoesOnMeshesAndLabelsKeepingTheMeshColour) {
    // Switched before the texts are built, so they are enabled with Russian already in force.
    Localization::SetLanguage("Russian");
    LocalisableText* meshText = nullptr;
    harness.Build("Mesh", [&](Object& root) {
        meshText = root.AddComponent<LocalisableText>().Get();
        meshText->LocalisationKey = "HELLO";
        // This text is built first, so its size of 64 is the one the shared font is made with.
        meshText->SystemFontSize = 64;
        engine::TextMesh& mesh = *harness.GetWorld().CreateInert("Visual", &root)->AddComponent<engine::TextMesh>();
        // A colour other than white, so that a reset while the font and material are swapped would
        // show.
        mesh.Colour = engine::Colour(1, 0, 0, 1);
    });
    const LocalisableText& labelText = MakeText("HELLO", false);

    const std::shared_ptr<engine::Font>& font = LocalisableText::SystemFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->SystemName(), "LiberationSans") << "nothing installed: the default name";
    EXPECT_EQ(font->Size(), 64) << "made once, by the first text that needed it";
    EXPECT_EQ(font->GetMaterial()->ShaderName(), "Unlit/Text");

    const engine::TextMesh& mesh = *meshText->GetTextMesh();
    EXPECT_EQ(mesh.Text, "Привет");
    EXPECT_EQ(mesh.Font, font);
    EXPECT_EQ(mesh.SharedMaterial(), font->GetMaterial());
    EXPECT_EQ(mesh.FontSize, 64);
    EXPECT_EQ(mesh.FontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(mesh.Colour, engine::Colour(1, 0, 0, 1));

    const engine::WidgetLabel& label = *labelText.GetLabel();
    // A label names its font and material by path, where the mesh holds the objects themselves.
    EXPECT_EQ(label.Font, font->Path());
    EXPECT_TRUE(label.Bold);
    // The size belongs to each text: 128 here, although the shared font was made at 64 for the
    // mesh.
    EXPECT_EQ(label.FontSize, 128);
    EXPECT_EQ(label.Material, font->GetMaterial()->Path());
}

// Which installed font becomes the system font: the installed names, then the one chosen.
using FontChoice = std::pair<std::vector<std::string>, std::string>;

class SystemFontChoiceTest : public LocalisableTextTest, public ::testing::WithParamInterface<FontChoice> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used this
    // early. It has to be, because the fonts must be known when the harness starts.
    SystemFontChoiceTest() : LocalisableTextTest(GetParam().first) {}
};

TEST_P(SystemFontChoiceTest, PrefersTheAndroidFontThenTheDefaultThenTheFirstInstalled) {
    LocalisableText* text = nullptr;
    harness.Build("Text", [&](Object& root) {
        text = root.AddComponent<LocalisableText>().Get();
        // Forces the system font, which the French column would otherwise turn down.
        text->AlwaysUseSysFont = true;
    });
    ASSERT_TRUE(text->ShouldUseSysFont());
    ASSERT_NE(LocalisableText::SystemFont(), nullptr);
    EXPECT_EQ(LocalisableText::SystemFont()->SystemName(), GetParam().second);
}

// The Droid font wins although "Other" comes before it and the default is installed too. Without
// it "LiberationSans" wins, again from behind "Other"; with neither, the first in the list is
// taken. An empty list still gives the default name.
INSTANTIATE_TEST_SUITE_P(InstalledFonts, SystemFontChoiceTest,
                         ::testing::Values(FontChoice{{"Other", "Droid Sans Bold", "LiberationSans"},
                                                      "Droid Sans Bold"},
                                           FontChoice{{"Other", "LiberationSans"}, "LiberationSans"},
                                           FontChoice{{"Other", "Second"}, "Other"},
                                           FontChoice{{}, "LiberationSans"}));

} // namespace
} // namespace squelbo
