#include "engine/storage/Preferences.h"

#include "TempFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;
using ::testing::HasSubstr;

class PreferencesTest : public ::testing::Test {
protected:
    void TearDown() override {
        Preferences::UseMemory();
        Files::ClearInjectedFaults();
    }

    TempFolder _folder;
    const std::string _path = _folder / "prefs.json";
};

TEST_F(PreferencesTest, FileRoundTripAcrossUseFile) {
    Preferences::UseFile(_path);
    Preferences::SetString("name", "Zoë");
    Preferences::SetInt("level", -42);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("gone", "x");
    Preferences::Remove("gone");
    ASSERT_TRUE(Preferences::Save());

    const std::optional<nlohmann::json> written = Json::Parse(Files::ReadAll(_path).Bytes);
    ASSERT_TRUE(written);
    EXPECT_EQ(Json::Dump(*written), R"({"level":-42,"name":"Zoë","volume":0.1})");

    Preferences::SetInt("level", 7); // unsaved, so lost on reload
    Preferences::UseFile(_path);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë");
    EXPECT_EQ(Preferences::GetInt("level"), -42);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_FALSE(Preferences::Has("gone"));
    EXPECT_EQ(Preferences::Snapshot().size(), 3u);
}

TEST_F(PreferencesTest, RemoveAllReachesTheFileOnlyOnSave) {
    Preferences::UseFile(_path);
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());

    Preferences::RemoveAll();
    EXPECT_FALSE(Preferences::Has("a"));
    Preferences::UseFile(_path);
    EXPECT_TRUE(Preferences::Has("a"));

    Preferences::RemoveAll();
    ASSERT_TRUE(Preferences::Save());
    Preferences::UseFile(_path);
    EXPECT_TRUE(Preferences::Snapshot().empty());
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    const std::string corrupt[] = {"{\"a\": 1", "[1, 2]", "{\"a\": \"\xff\"}", ""};
    for (const std::string& bytes : corrupt) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(Files::WriteAll(_path, bytes));
        LogCapture capture;

        Preferences::UseFile(_path);

        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, _path));
        EXPECT_TRUE(Preferences::Snapshot().empty());
        EXPECT_FALSE(Files::Exists(_path));
        EXPECT_EQ(Files::ReadAll(_path + ".corrupt").Bytes, bytes);

        Preferences::SetInt("fresh", 1);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"fresh":1})");
    }
}

TEST_F(PreferencesTest, MissingFileStartsEmptyWithoutError) {
    LogCapture capture;
    Preferences::UseFile(_path);
    EXPECT_TRUE(Preferences::Snapshot().empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, TypeMismatchesGiveTheDefault) {
    ASSERT_TRUE(Files::WriteAll(_path, R"({"text":"12","whole":3,"half":2.5,"flag":true,"huge":5000000000,
                                         "negativeHuge":-5000000000,"list":[1]})"));
    Preferences::UseFile(_path);

    EXPECT_EQ(Preferences::GetInt("text", -1), -1);
    EXPECT_EQ(Preferences::GetInt("half", -1), -1);
    EXPECT_EQ(Preferences::GetInt("flag", -1), -1);
    EXPECT_EQ(Preferences::GetInt("huge", -1), -1);
    EXPECT_EQ(Preferences::GetInt("negativeHuge", -1), -1);
    EXPECT_EQ(Preferences::GetInt("missing", -1), -1);
    EXPECT_EQ(Preferences::GetString("whole", "d"), "d");
    EXPECT_EQ(Preferences::GetString("list", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetFloat("flag", -1.0f), -1.0f);

    EXPECT_EQ(Preferences::GetInt("whole"), 3);
    EXPECT_EQ(Preferences::GetFloat("whole"), 3.0f) << "an int reads as a float";
    EXPECT_EQ(Preferences::GetString("text"), "12");
    EXPECT_TRUE(Preferences::Has("list")) << "values of other types are kept";
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
    LogCapture capture;
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

TEST_F(PreferencesTest, MemoryBackendWritesNothing) {
    Preferences::UseFile(_path);
    Preferences::SetInt("a", 1);
    Preferences::UseMemory();
    EXPECT_FALSE(Preferences::Has("a")) << "switching backends starts a fresh store";

    Preferences::SetInt("b", 2);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("b"), 2);
    EXPECT_TRUE(Files::ListFiles(_folder.Path()).Names.empty());
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    Preferences::UseFile(_path);
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());

    Preferences::SetInt("a", 2);
    Files::FailNextWrite(_path);
    const FileResult failed = Preferences::Save();

    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.Error, HasSubstr(_path));
    EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"a":1})");
}

} // namespace
} // namespace engine
