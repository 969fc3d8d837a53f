// The game as the executable assembles and runs it, in process: what it keeps in the data
// folder from one run to the next.
#include "app/Program.h"

#include "data/SaveData.h"
#include "foundation/Localization.h"

#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempFolder.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;

constexpr const char* TipKey = "TIP_02";
constexpr const char* EnglishTip = "Squash monsters smaller than you to soak up their clay.";
constexpr const char* FrenchTip = "Écrase les monstres plus petits que toi pour absorber leur argile.";
constexpr const char* UnreadableFile = "{\"Language\": \"French\"";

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
};

// A language chosen in the last run is the current table again once the game has started; with
// nothing stored the device's language (English, headless) decides.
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
                      RestartCase{"UnreadablePreferencesFile",
                                  [](const engine::test::TempFolder& folder) {
                                      ASSERT_TRUE(
                                          engine::Files::WriteAll(folder / Program::PreferencesFileName, UnreadableFile));
                                  },
                                  "", EnglishTip, true}),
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

} // namespace
} // namespace squelbo
