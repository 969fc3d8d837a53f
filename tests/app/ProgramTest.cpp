// The game as the executable assembles and runs it, in process: what it keeps in the data
// folder from one run to the next.
#include "app/Program.h"

#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "services/AnalyticsController.h"
#include "support/VirtualDisplay.h"
#include "ui/WidgetPanelManager.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "engine/test/LogCapture.h"
#include "engine/widgets/WidgetLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;

constexpr const char* TipKey = "TIP_02";
constexpr const char* EnglishTip = "Squash monsters smaller than you to soak up their clay.";
constexpr const char* FrenchTip = "Écrase les monstres plus petits que toi pour absorber leur argile.";
constexpr const char* GermanTip = "Zerquetsche Monster, die kleiner sind als du, und schnapp dir ihre Knete.";
constexpr const char* UnreadableFile = "{\"Language\": \"French\"";

// The locale variables the device language is read from, set for one scope (nullptr unsets)
// and put back after it.
class ScopedLocale {
public:
    ScopedLocale(const char* all, const char* messages, const char* lang) {
        const std::array<const char*, 3> values{all, messages, lang};
        for (std::size_t index = 0; index < Names.size(); ++index) {
            const char* old = std::getenv(Names[index]);
            _saved[index] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
            Set(Names[index], values[index]);
        }
    }
    explicit ScopedLocale(const char* lang) : ScopedLocale(nullptr, nullptr, lang) {}
    ~ScopedLocale() {
        for (std::size_t index = 0; index < Names.size(); ++index) {
            Set(Names[index], _saved[index] ? _saved[index]->c_str() : nullptr);
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static constexpr std::array<const char*, 3> Names{"LC_ALL", "LC_MESSAGES", "LANG"};

    static void Set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }

    std::array<std::optional<std::string>, 3> _saved;
};

LaunchOptions Options(const std::string& dataFolder) {
    LaunchOptions options;
    options.Headless = true;
    options.Seed = 7;
    options.DataDir = dataFolder;
    options.ContentDir = SQUELBO_ASSETS_DIR;
    return options;
}

bool RunUntil(Program& program, const std::function<bool()>& done) {
    for (int frame = 0; frame < 300 && !done(); ++frame) {
        program.RunFrame();
    }
    return done();
}

// What the data folder holds when the game starts again, and what the game then reads.
struct RestartCase {
    const char* Name;
    std::function<void(const engine::test::TempFolder& folder)> FirstRun;
    const char* StoredLanguage; // "" for none
    const char* Tip;
    bool KeptAside; // an unreadable file put aside under a name of its own, with one error
};

void PrintTo(const RestartCase& restart, std::ostream* out) { *out << restart.Name; }

class ProgramRestartTest : public ::testing::TestWithParam<RestartCase> {
protected:
    engine::test::TempFolder folder;
    // The restart's device speaks English, whatever the machine's locale.
    ScopedLocale english{nullptr};
};

// A language chosen in the last run is the current table again once the game has started; with
// nothing stored the device's language (English here) decides.
TEST_P(ProgramRestartTest, PreferencesOfTheLastRunAreReadFromTheDataFolder) {
    GetParam().FirstRun(folder);

    engine::test::LogCapture log;
    Program again(Options(folder.Path()), false);
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(engine::Preferences::GetString(Localization::LanguagePreference), GetParam().StoredLanguage);
    ASSERT_TRUE(RunUntil(again, [] { return Localization::Initialised(); }));
    EXPECT_EQ(Localization::Get(TipKey), GetParam().Tip);
    const std::string asidePrefix = std::string(Program::PreferencesFileName) + ".unreadable-";
    const std::vector<std::string> files = engine::Files::ListFiles(folder.Path()).Names;
    const auto aside = std::find_if(files.begin(), files.end(),
                                    [&asidePrefix](const std::string& name) { return name.starts_with(asidePrefix); });
    ASSERT_EQ(aside != files.end(), GetParam().KeptAside);
    if (GetParam().KeptAside) {
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, *aside));
        EXPECT_EQ(engine::Files::ReadAll(folder / *aside).Bytes, UnreadableFile);
    } else {
        log.ExpectNoErrors();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, ProgramRestartTest,
    ::testing::Values(RestartCase{"LanguageChosenInTheLastRun",
                                  [](const engine::test::TempFolder& folder) {
                                      Program first(Options(folder.Path()), false);
                                      ASSERT_TRUE(first.Start());
                                      ASSERT_TRUE(RunUntil(first, [] { return Localization::Initialised(); }));
                                      Localization::SetLanguage("French");
                                      EXPECT_NE(engine::Files::ReadAll(folder / Program::PreferencesFileName)
                                                    .Bytes.find("\"Language\":\"French\""),
                                                std::string::npos)
                                          << "written at the change, not only at exit";
                                  },
                                  "French", FrenchTip, false},
                      // The player picks the language the device already gave: still a choice.
                      RestartCase{"LanguageShownChosenInTheLastRun",
                                  [](const engine::test::TempFolder& folder) {
                                      const ScopedLocale french("fr_FR.UTF-8");
                                      Program first(Options(folder.Path()), false);
                                      ASSERT_TRUE(first.Start());
                                      ASSERT_TRUE(RunUntil(first, [] { return Localization::Initialised(); }));
                                      ASSERT_EQ(Localization::Language(), "French");
                                      Localization::SetLanguage("French");
                                  },
                                  "French", FrenchTip, false},
                      // A start under another locale took its language from the device and
                      // stored nothing, so the next start follows its own device.
                      RestartCase{"LastRunUnderAnotherLocale",
                                  [](const engine::test::TempFolder& folder) {
                                      const ScopedLocale german("de_DE.UTF-8");
                                      Program first(Options(folder.Path()), false);
                                      ASSERT_TRUE(first.Start());
                                      ASSERT_TRUE(RunUntil(first, [] { return Localization::Initialised(); }));
                                      EXPECT_EQ(Localization::Get(TipKey), GermanTip);
                                  },
                                  "", EnglishTip, false},
                      RestartCase{"UnreadablePreferencesFile",
                                  [](const engine::test::TempFolder& folder) {
                                      ASSERT_TRUE(
                                          engine::Files::WriteAll(folder / Program::PreferencesFileName, UnreadableFile));
                                  },
                                  "", EnglishTip, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// One start of the game: the device's locale, the preferences file the data folder holds, and a
// window or none.
struct LanguageCase {
    const char* Name;
    const char* All; // LC_ALL, LC_MESSAGES and LANG; nullptr leaves one unset
    const char* Messages;
    const char* Lang;
    const char* Stored; // preferences.json before the start, nullptr for none
    bool Windowed;
    const char* Shown; // the loading panel's text
};

void PrintTo(const LanguageCase& start, std::ostream* out) { *out << start.Name; }

class ProgramLanguageTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    engine::test::TempFolder folder;
};

// The loading panel shows the stored choice, else the device's language from the locale, with
// a window or without; a start stores nothing, so the preferences file is as it was, or absent.
TEST_P(ProgramLanguageTest, TheStoredChoiceElseTheLocaleDecidesAndAStartStoresNothing) {
    const LanguageCase& start = GetParam();
    if (start.Windowed && testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    const ScopedLocale locale(start.All, start.Messages, start.Lang);
    const std::string preferences = folder / Program::PreferencesFileName;
    if (start.Stored != nullptr) {
        ASSERT_TRUE(engine::Files::WriteAll(preferences, start.Stored));
    }

    Program program(Options(folder.Path()), start.Windowed);
    ASSERT_TRUE(program.Start());
    ASSERT_EQ(program.Windowed(), start.Windowed);
    ASSERT_TRUE(RunUntil(program, [] { return WidgetPanelManager::Instance() != nullptr; }));
    engine::Object* panel = WidgetPanelManager::Instance()->LoadingPanel.Get();
    ASSERT_NE(panel, nullptr);
    WidgetPanelManager::Instance()->PushPanelOnStack(panel);
    program.RunFrame();
    EXPECT_EQ(panel->FindDescendant("LoadingLabel")->GetComponent<engine::WidgetLabel>()->Text, start.Shown);
    EXPECT_EQ(program.Finish(), 0);

    const engine::ReadResult after = engine::Files::ReadAll(preferences);
    if (start.Stored == nullptr) {
        EXPECT_FALSE(engine::Files::Exists(preferences)) << after.Bytes;
    } else {
        EXPECT_EQ(after.Bytes, start.Stored);
    }
}

constexpr const char* StoredGerman = "{\"Language\":\"German\"}";
constexpr const char* StoredEnglish = "{\"Language\":\"English\"}";

INSTANTIATE_TEST_SUITE_P(
    Starts, ProgramLanguageTest,
    ::testing::Values(
        LanguageCase{"FrenchLocaleHeadless", nullptr, nullptr, "fr_FR.UTF-8", nullptr, false, "Chargement"},
        LanguageCase{"GermanLocaleWithoutEncoding", nullptr, nullptr, "de_DE", nullptr, false, "Lädt"},
        LanguageCase{"LcMessagesOverLang", nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, false, "Chargement"},
        LanguageCase{"LcAllOverTheOthers", "de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", nullptr, false, "Lädt"},
        LanguageCase{"EmptyMeansUnset", "", "", "fr_FR.UTF-8", nullptr, false, "Chargement"},
        LanguageCase{"CLocaleOverLang", "C", nullptr, "fr_FR.UTF-8", nullptr, false, "Loading"},
        LanguageCase{"PosixLocale", nullptr, nullptr, "POSIX", nullptr, false, "Loading"},
        LanguageCase{"NoLocale", nullptr, nullptr, nullptr, nullptr, false, "Loading"},
        LanguageCase{"LanguageTheTableLacks", nullptr, nullptr, "sv_SE.UTF-8", nullptr, false, "Loading"},
        LanguageCase{"StoredChoiceOverLocale", nullptr, nullptr, "fr_FR.UTF-8", StoredGerman, false, "Lädt"},
        LanguageCase{"StoredNameTheTableLacks", nullptr, nullptr, "fr_FR.UTF-8", "{\"Language\":\"Klingon\"}", false,
                     "Chargement"},
        LanguageCase{"OnlyAHighScoreStored", nullptr, nullptr, "de_DE.UTF-8", "{\"HighScore\":120}", false, "Lädt"},
        LanguageCase{"FrenchLocaleInAWindow", nullptr, nullptr, "fr_FR.UTF-8", nullptr, true, "Chargement"},
        LanguageCase{"LcAllInAWindow", "de_DE.UTF-8", nullptr, "fr_FR.UTF-8", nullptr, true, "Lädt"},
        LanguageCase{"StoredChoiceInAWindow", nullptr, nullptr, "fr_FR.UTF-8", StoredEnglish, true, "Loading"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Stopping at the frame limit or on a signal ends the run through Finish, which tells the game
// it is quitting: progress not yet saved reaches the save file.
TEST(ProgramTest, FinishingTheRunWritesProgressNotYetSaved) {
    engine::test::TempFolder folder;
    Program program(Options(folder.Path()), false);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(RunUntil(program, [] { return SaveData::Instance() != nullptr && SaveData::Instance()->Loaded; }));
    SaveData& save = *SaveData::Instance();
    save.ClayCollected.AddSingleColour(0, 40);
    save.MarkAsNeedToSave(false);
    const std::string savePath = SaveData::SavePath();
    const std::string before = engine::Files::ReadAll(savePath).Bytes;

    EXPECT_EQ(program.Finish(), 0);

    const engine::ReadResult after = engine::Files::ReadAll(savePath);
    ASSERT_TRUE(after.Ok);
    EXPECT_NE(after.Bytes, before);
}

// Play is recorded to a file in the data folder from the game's first frames; the lines queued
// when the run ends are written before it has ended.
TEST(ProgramTest, AHeadlessRunRecordsPlayInTheDataFolder) {
    engine::test::TempFolder folder;
    engine::test::LogCapture log;
    Program program(Options(folder.Path()), false);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(RunUntil(program, [] {
        return AnalyticsController::Instance() != nullptr && AnalyticsController::Instance()->IsInitialized();
    }));
    EXPECT_EQ(program.Finish(), 0);

    std::istringstream text(engine::Files::ReadAll(folder / Program::AnalyticsFileName).Bytes);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(engine::Json::Parse(line).value_or(nlohmann::json(line)));
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(engine::Json::GetString(lines[0], "event"), "tracking");
    EXPECT_EQ(engine::Json::GetBool(lines[0], "enabled"), false);
    EXPECT_EQ(engine::Json::GetString(lines[1], "event"), "start");
    for (const nlohmann::json& line : lines) {
        EXPECT_EQ(engine::Json::GetString(line, "utc").value_or("").size(), std::string("2024-01-01T00:00:00Z").size())
            << line;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    log.ExpectNoErrors();
}

// A run that takes pictures is a capture, so its frames need not keep time (the engine then
// runs them back to back on the fixed clock); any other run keeps it.
TEST(ProgramTest, OnlyARunThatTakesPicturesRunsItsFramesBackToBack) {
    if (testsupport::RunsElsewhereForWantOfADisplay()) {
        return;
    }
    engine::test::TempFolder folder;
    for (const std::string& screenshot : {std::string(), folder / "shot.png"}) {
        LaunchOptions options = Options(folder.Path());
        options.Headless = false;
        options.Screenshot = screenshot;
        Program program(options, true);
        ASSERT_TRUE(program.Start());
        EXPECT_EQ(program.GetEngine().Config().BackToBack, !screenshot.empty()) << "screenshot '" << screenshot << "'";
        program.Finish();
    }
}

// A data folder that cannot be written is said once, at the start; play then goes to no file,
// and nothing says so again on every event.
TEST(ProgramTest, AnUnwritableDataFolderRecordsNoPlayAndSaysSoOnce) {
    engine::test::TempFolder folder;
    ASSERT_TRUE(engine::Files::WriteAll(folder / "blocker", "a file, not a folder").Ok);
    const std::string dataFolder = folder / "blocker/squelbo";
    engine::test::LogCapture log;
    Program program(Options(dataFolder), false);
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(RunUntil(program, [] {
        return AnalyticsController::Instance() != nullptr && AnalyticsController::Instance()->IsInitialized();
    }));
    EXPECT_EQ(program.Finish(), 0);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data folder '" + dataFolder + "' cannot be written"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "analytics"));
    const engine::ListResult files = engine::Files::ListFiles(folder.Path());
    ASSERT_TRUE(files.Ok);
    EXPECT_EQ(files.Names, std::vector<std::string>{"blocker"});
}

} // namespace
} // namespace squelbo
