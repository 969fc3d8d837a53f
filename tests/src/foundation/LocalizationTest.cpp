/*
 * Checks how Localization reads its table, chooses a language, looks texts up, formats numbers and
 * tells listeners of a change. Most tests use a fixture that adds a CSV table to the content store
 * but leaves initialising to the test. InitWith then sets the device language and the two
 * variables before it calls Init, which reads them. The stored preference is set or cleared
 * separately, since it outlasts an Init and so plays the part of an earlier run. A second fixture
 * adds no table, for the tests of an absent, replaced or loaded one.
 */
#include "foundation/Localization.h"
#include "foundation/LocalizationVariables.h"

#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/text/Culture.h"
#include "engine/text/Strings.h"
#include "engine/widgets/WidgetRoot.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;

// Quoted cells, an empty French cell, a short row, a duplicate key and rows that are skipped.
constexpr const char* CsvTable = "\xEF\xBB\xBF"
                                 "Key,English,French,German,Russian\n"
                                 "HELLO,Hello,Bonjour,Hallo,Привет\n"
                                 "ONLY_EN,Only English,,,\n"
                                 "SHORT,Short\n"
                                 "QUOTED,\"Hello, \"\"friend\"\"\nsecond line\",\"Salut, \"\"ami\"\"\",,\n"
                                 "DUP,first,premier,erster,первый\n"
                                 "DUP,second,deuxième,zweiter,второй\n"
                                 ",no key,pas de clé,,\n"
                                 "LONELY\n"
                                 "MESH,One\\nTwo {0} {1} {2},Un\\nDeux {0} {1} {2},,\n"
                                 "UPPER,Straße,Défi raté,Größe,вперёд\n"
                                 "USE_SYSTEM_FONT,NO,NO,NO,YES\n";

// Init is not called here, so a test can first set the preference or the device language, or leave
// the first lookup to load the table by itself.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        engine::TypeList::RegisterAll();
        engine::ContentStore::Instance().AddText("Localization", CsvTable);
    }
    // Choosing a language can change the culture, which belongs to the whole process: the override
    // case below leaves it at DE-DE. Putting it back keeps that from reaching later tests.
    ~LocalizationTest() override { engine::SetCurrentCulture("EN-US"); }

    // Stands for one start of the game and may be called again within a test to act out the next
    // start. Stored preferences are left alone, so an earlier choice carries over.
    static void InitWith(const std::string& systemLanguage, const std::string& debugOverride = {},
                         const std::string& starting = {}) {
        engine::Application::SetSystemLanguage(systemLanguage);
        LocalizationVariables* variables = LocalizationVariables::Instance();
        // Both variables are written on each call, so an omitted argument clears what the previous
        // call had set. They must be in place before Init chooses the language.
        variables->DebugLanguageOverride = debugOverride;
        variables->StartingLanguage = starting;
        Localization::Init();
    }

    engine::test::LogCapture log;
    engine::test::Harness harness;
};

TEST_F(LocalizationTest, LookupFallsBackToTheFirstColumnThenToTheKey) {
    InitWith("French");
    ASSERT_EQ(Localization::Language(), "French");
    // The Key column is not a language. The order is that of the header, and the first entry,
    // English, is the column used when a cell or a language is lacking.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "French", "German", "Russian"}));

    const struct {
        const char* Key;
        const char* Expected;
    } cases[] = {
        {"HELLO", "Bonjour"},
        {"ONLY_EN", "Only English"}, // empty French cell
        {"SHORT", "Short"},          // row without a French cell
        {"QUOTED", "Salut, \"ami\""},
        {"DUP", "deuxième"}, // the later row wins
        {"NOT_A_KEY", "NOT_A_KEY"},
        {"LONELY", "LONELY"}, // a row of one cell is skipped
        {"", ""},
    };
    // With French chosen, ONLY_EN has an empty cell and SHORT has no cell at all; both take the
    // English text. Only when there is no usable row does the key itself come back, which for an
    // empty key is an empty text.
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::Get(c.Key), c.Expected) << c.Key;
    }
    Localization::SetLanguage("English");
    // Inside a quoted cell a doubled quote stands for one, and commas and line breaks belong to
    // the text.
    EXPECT_EQ(Localization::Get("QUOTED"), "Hello, \"friend\"\nsecond line");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Localization key 'DUP' is already present"));
    log.ExpectNoErrors();
}

TEST_F(LocalizationTest, ThePlayersChoiceIsStoredAndWinsOverTheDeviceAtTheNextStart) {
    InitWith("French");
    // French came from the device here. Storing it would fix the language even if the player later
    // changed the device's.
    EXPECT_FALSE(engine::Preferences::Has("Language"));
    Localization::SetLanguage("French"); // the language shown, chosen all the same
    EXPECT_EQ(engine::Preferences::GetString("Language"), "French");
    Localization::SetLanguage("Klingon");
    EXPECT_EQ(engine::Preferences::GetString("Language"), "French") << "a name the table lacks is not kept";

    // The second start: the device now says German, but the French stored by SetLanguage is still
    // there and wins.
    InitWith("German");
    EXPECT_EQ(Localization::Language(), "French");
    EXPECT_EQ(Localization::Get("HELLO"), "Bonjour");
}

TEST_F(LocalizationTest, InitChoosesTheLanguageFromOverrideStoredChoiceDeviceOrStartingLanguage) {
    // The order tried is the override, the stored choice, the device language, the starting
    // language and last the first column. The final row sets four of these at once, and the
    // override wins.
    const struct {
        const char* System;
        const char* Stored; // the preference from an earlier run, "" for none
        const char* Override;
        const char* Starting;
        const char* Expected;
        const char* Message; // information logged, "" for none
    } cases[] = {
        {"German", "", "", "", "German", ""},
        {"German", "French", "", "", "French", ""}, // a choice made once stays
        {"German", "Klingon", "", "", "German", ""}, // a stored name the table lacks does not count
        {"Klingon", "", "", "", "English", "Klingon not supported and no starting language set, so using English"},
        {"Klingon", "", "", "Russian", "Russian", "No language file supports system language Klingon so using Russian"},
        {"English", "French", "German", "French", "German", "Debug language German used instead of system language English"},
    };
    for (const auto& c : cases) {
        // Log and preferences are emptied for each case. Otherwise a message or a stored language
        // from the previous case could satisfy or spoil this one.
        log.Clear();
        engine::Preferences::RemoveAll();
        // An empty entry leaves the preference absent instead of storing an empty name. GetString
        // reads an absent one as "", so the comparison below fits both kinds of row.
        if (*c.Stored != '\0') {
            engine::Preferences::SetString("Language", c.Stored);
        }
        InitWith(c.System, c.Override, c.Starting);
        EXPECT_EQ(Localization::Language(), c.Expected) << c.System << " " << c.Stored;
        // Only a player's choice is stored: a start-up leaves the preference as it found it.
        EXPECT_EQ(engine::Preferences::GetString("Language"), c.Stored) << c.System << " " << c.Stored;
        if (*c.Message != '\0') {
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.Message)) << c.Message;
        }
    }
    // These checks read what the last case left behind, so the row with the override has to stay
    // at the end of the table.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Setting culture to DE-DE for debug language override"));
    EXPECT_EQ(engine::CurrentCulture(), "DE-DE");
    EXPECT_TRUE(Localization::Initialised());
}

// Records the messages a widget tree is sent.
class MessageProbe final : public engine::Component {
public:
    // The view is copied into a string, since the characters it points at need not outlive the
    // call.
    void OnMessage(std::string_view name) override { messages.emplace_back(name); }
    std::vector<std::string> messages;
};

TEST_F(LocalizationTest, SelectingALanguageNotifiesListenersAndWidgetTrees) {
    MessageProbe* underRoot = nullptr;
    MessageProbe* elsewhere = nullptr;
    harness.Build("Widgets", [&](engine::Object& root) {
        root.AddComponent<engine::WidgetRoot>();
        // The probe sits on a child of the widget root, so the message has to travel down the tree
        // to reach it.
        underRoot = harness.GetWorld().CreateInert("Label", &root)->AddComponent<MessageProbe>().Get();
    });
    harness.Build("NotWidgets", [&](engine::Object& root) { elsewhere = root.AddComponent<MessageProbe>().Get(); });
    int raised = 0;
    // Held in a named variable so the subscription lasts through the test. It is declared after
    // the counter it writes to, and is therefore destroyed before it.
    const engine::ScopedConnection connection = Localization::OnLocalize.SubscribeScoped([&] { ++raised; });

    InitWith("English");
    Localization::SetLanguage("English"); // unchanged: nothing happens
    Localization::SetLanguage("Russian");

    // One for Init and one for the change to Russian; choosing English again adds none. The
    // probe's two messages match that count.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(underRoot->messages, (std::vector<std::string>{"OnLocalize", "OnLocalize"}));
    EXPECT_TRUE(elsewhere->messages.empty());
    EXPECT_TRUE(Localization::ShouldUseSystemFont()) << "the Russian column asks for the system font";
    // Looked up afresh for each language: French says NO, so the system font does not stay on
    // after Russian.
    Localization::SetLanguage("French");
    EXPECT_FALSE(Localization::ShouldUseSystemFont());
}

TEST_F(LocalizationTest, FirstLookupReadsTheStoredLanguage) {
    // Has to be stored before the first Get. With no Init, that lookup loads the table and takes
    // the language from the preference.
    engine::Preferences::SetString("Language", "German");
    EXPECT_EQ(Localization::Get("HELLO"), "Hallo");
    EXPECT_EQ(Localization::Language(), "German");
}

TEST_F(LocalizationTest, ALanguageTheTableLacksFallsBackToTheFirstColumnWithAWarning) {
    InitWith("English");
    Localization::SetLanguage("Klingon");
    // The name that was asked for is not kept: texts come from the first column and Language
    // reports that column's name.
    EXPECT_EQ(Localization::Get("HELLO"), "Hello");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language not found: Klingon"));
    EXPECT_EQ(Localization::Language(), "English");
}

TEST_F(LocalizationTest, GetFor3DTextBreaksLinesThenFillsPlaceholdersInTurn) {
    InitWith("English");
    // The cell holds a backslash and an n, which become a real line break; numbers and strings may
    // be mixed as replacements.
    EXPECT_EQ(Localization::GetFor3DText("MESH", 3, 5, "x"), "One\nTwo 3 5 x");
    // Plain replacement: a replacement holding "{1}" is filled by the next pass.
    EXPECT_EQ(Localization::GetFor3DText("MESH", "{1}", "b"), "One\nTwo b b {2}");
    // Without arguments no pass is made and the placeholders stay. In the case above, the first
    // pass turns "{0} {1} {2}" into "{1} {1} {2}" and the second fills both with "b", leaving
    // "{2}".
    EXPECT_EQ(Localization::GetFor3DText("MESH"), "One\nTwo {0} {1} {2}");
    Localization::SetLanguage("French");
    // The number keeps its decimal point in French, so filling placeholders does not follow the
    // language's number format.
    EXPECT_EQ(Localization::GetFor3DText("MESH", 1.5f, "deux", 3), "Un\nDeux 1.5 deux 3");
}

TEST_F(LocalizationTest, PunctuatedNumberGroupsPerLanguageAndCapsAtTheLimit) {
    InitWith("English");
    // The limit itself already counts as reached: 99 with a limit of 99 gives "99+". Below it the
    // value is floored, so 98.9 gives "98" and -3.5 gives "-4". A capped number is written without
    // group separators, as "2147483647+" shows, and a value far too large for an int is caught by
    // the cap as well.
    const struct {
        float Value;
        int Limit;
        const char* Language;
        const char* Expected;
    } cases[] = {
        {12345, 99999, "English", "12,345"},
        {99, 99, "English", "99+"},
        {98.99996f, 99, "English", "99+"}, // lifted to 99 before flooring
        {98.9f, 99, "English", "98"},
        {150, 99, "English", "99+"},
        {0, 99, "English", "0"},
        {-3.5f, 99, "English", "-4"},
        {1234567, 9999999, "English", "1,234,567"},
        {2000000000.0f, INT_MAX, "English", "2,000,000,000"},
        {3.4e38f, INT_MAX, "English", "2147483647+"},
        {12345, 99999, "French", "12 345"}, // no-break space made plain
        {12345, 99999, "German", "12.345"},
        {1234567, 9999999, "Russian", "1 234 567"},
    };
    for (const auto& c : cases) {
        // Set for each row because the separator follows the language: 12345 is "12,345" in
        // English, "12 345" in French and "12.345" in German.
        Localization::SetLanguage(c.Language);
        EXPECT_EQ(Localization::PunctuatedNumber(c.Value, c.Limit), c.Expected) << c.Value << " " << c.Language;
    }
}

TEST_F(LocalizationTest, LocalisedTextsUpperCaseAccentsAndCyrillic) {
    InitWith("English");
    const struct {
        const char* Language;
        const char* Expected;
    } cases[] = {
        {"English", "STRAßE"},
        {"French", "DÉFI RATÉ"},
        {"German", "GRÖßE"},
        {"Russian", "ВПЕРЁД"},
    };
    for (const auto& c : cases) {
        Localization::SetLanguage(c.Language);
        // Letters beyond ASCII must change too, such as é to É and ё to Ё. The ß stays as it is
        // and is not widened to SS.
        EXPECT_EQ(engine::ToUpper(Localization::Get("UPPER")), c.Expected) << c.Language;
    }
}

// Needs no fixture, as the mapping works without a table or a running harness. Several languages
// share a tag, such as Catalan and Basque with Spanish, and a name without a mapping, like "Dutch"
// or the empty one, gives EN-US.
TEST(LocalizationCultureTest, LanguagesMapToTheirCultureTags) {
    const struct {
        const char* Language;
        const char* Tag;
    } cases[] = {
        {"French", "FR-FR"},   {"German", "DE-DE"},      {"Italian", "IT-IT"}, {"Japanese", "JA-JP"},
        {"Korean", "KO-KR"},   {"Portuguese", "PT-BR"},  {"Russian", "RU-RU"}, {"Spanish", "ES-ES"},
        {"Catalan", "ES-ES"},  {"Basque", "ES-ES"},      {"Chinese", "ZH-CN"}, {"ChineseSimplified", "ZH-CN"},
        {"ChineseTraditional", "ZH-CN"}, {"English", "EN-US"}, {"Dutch", "EN-US"}, {"", "EN-US"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::CultureTagOf(c.Language), c.Tag) << c.Language;
    }
}

// Neither a table nor the component types are set up here; a test that needs either adds it.
class LocalizationWithoutTableTest : public ::testing::Test {
protected:
    engine::test::LogCapture log;
    engine::test::Harness harness;
};

TEST_F(LocalizationWithoutTableTest, NoTableGivesEmptyTextsAndAnError) {
    // Without any table the result is empty, whereas a key missing from a loaded table comes back
    // as itself.
    EXPECT_EQ(Localization::Get("HELLO"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No localization data present"));
    EXPECT_EQ(Localization::Language(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Getting Language before it's been set. Call Localization.Init() before now"));
}

TEST_F(LocalizationWithoutTableTest, AKeyValueFileNamedAfterTheLanguageStandsInForTheTable) {
    // A header of one cell is no table.
    engine::ContentStore::Instance().AddText("Localization", "Key\nHELLO\n");
    // Each line is split at its first equals sign, so HELLO keeps "Hi = there" with the second one
    // inside. Spaces around key and value are dropped, and the comment and the blank line are
    // skipped.
    engine::ContentStore::Instance().AddText("English", "// greetings\nHELLO = Hi = there\n\nBYE = Bye\n");
    EXPECT_EQ(Localization::Get("HELLO"), "Hi = there");
    EXPECT_EQ(Localization::Get("MISSING"), "MISSING");
    // The file's name becomes the only language.
    EXPECT_EQ(Localization::Languages(), std::vector<std::string>{"English"});
    log.ExpectNoErrors();
}

TEST_F(LocalizationWithoutTableTest, ALoadFunctionReplacesTheContentStore) {
    std::vector<std::string> asked;
    Localization::SetLoadFunction([&](const std::string& name) -> std::optional<std::string> {
        // Two lookups but one entry in the list: the second Get is answered from the table already
        // read.
        asked.push_back(name);
        return std::string("Key,English\nHELLO,From the loader\n");
    });
    EXPECT_EQ(Localization::Get("HELLO"), "From the loader");
    EXPECT_EQ(Localization::Get("HELLO"), "From the loader");
    EXPECT_EQ(asked, std::vector<std::string>{"Localization"}) << "the table is read once";
}

TEST_F(LocalizationWithoutTableTest, VariablesAreOneObjectThatSurvivesSceneLoads) {
    engine::TypeList::RegisterAll();
    // IsActive only asks, while Instance makes the object when there is none, so this check has to
    // come before the first Instance call.
    EXPECT_FALSE(LocalizationVariables::IsActive());
    LocalizationVariables* first = LocalizationVariables::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().Name(), "_LocalizationVariables");
    EXPECT_TRUE(first->GetObject().Persistent());
    EXPECT_EQ(LocalizationVariables::Instance(), first);

    // Held by a Ref, which reads as empty once its object is destroyed, so it can be tested after
    // the removal.
    engine::Ref<engine::Object> second =
        harness.Build("SceneCopy", [](engine::Object& root) { root.AddComponent<LocalizationVariables>(); });
    harness.RunFrames(1);
    EXPECT_FALSE(second) << "a second copy removes its object";
    EXPECT_EQ(LocalizationVariables::Instance(), first);

    harness.GetWorld().Destroy(&first->GetObject());
    // The end is checked with IsActive because calling Instance would create a new object.
    harness.RunFrames(1);
    EXPECT_FALSE(LocalizationVariables::IsActive());
}

} // namespace
} // namespace squelbo
