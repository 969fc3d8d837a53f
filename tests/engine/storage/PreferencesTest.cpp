/*
 * Runs the Preferences store against a real file in a fresh folder and checks both what the
 * getters return and what is left on disk. Tests choose a backend with UseFile or UseMemory,
 * change values, and often call UseFile again on the same path to read back what was written. The
 * store, the injected write faults and the clock are shared by the whole process, so the fixture
 * resets them after each test. A LogCapture is created before the call whose log it checks.
 */
#include "engine/storage/Preferences.h"

#include "TempFolder.h"
#include "engine/core/DateTimeUtc.h"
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
    // These three settings outlive a test and would leak into the next one. TearDown runs before
    // the fixture's members are destroyed, so the store has left the file by the time _folder
    // removes it.
    void TearDown() override {
        Preferences::UseMemory();
        Files::ClearInjectedFaults();
        UtcClock::UseSystemClock();
    }

    TempFolder _folder;
    // Built from _folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    const std::string _path = _folder / "prefs.json";
};

// Every change reaches the file at once, without a Save: a crash or a kill loses nothing.
TEST_F(PreferencesTest, EveryChangeReachesTheFileAtOnce) {
    Preferences::UseFile(_path);
    Preferences::SetString("name", "Zoë");
    Preferences::SetInt("level", -42);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("gone", "x");
    Preferences::Remove("gone");

    const std::optional<nlohmann::json> written = Json::Parse(Files::ReadAll(_path).Bytes);
    ASSERT_TRUE(written);
    // The keys come out sorted, not in the order they were set. 0.1f must appear as 0.1, not as
    // the digits of the float widened to a double, 0.10000000149011612.
    EXPECT_EQ(Json::Dump(*written), R"({"level":-42,"name":"Zoë","volume":0.1})");

    Preferences::SetInt("level", 7);
    // Opening the path again replaces the values in memory with those in the file, so the checks
    // below see what was really written.
    Preferences::UseFile(_path);
    EXPECT_EQ(Preferences::GetString("name"), "Zoë");
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_FALSE(Preferences::Has("gone"));
    EXPECT_EQ(Preferences::Snapshot().size(), 3u);

    Preferences::RemoveAll();
    Preferences::UseFile(_path);
    EXPECT_TRUE(Preferences::Snapshot().empty());
    EXPECT_THAT(Files::ListFiles(_folder.Path()).Names, ::testing::ElementsAre("prefs.json")) << "no temporary left";
}

// Each unreadable file is kept under a name of its own, the time it was found, so a second one
// in the same second does not replace the first.
TEST_F(PreferencesTest, UnreadableFileIsKeptAsideUnderANewNameAndStoreStartsEmpty) {
    // The kept name holds the clock's time, so the clock is stopped: 2024-03-05 07:08:09 gives
    // 20240305T070809Z. Every later case then meets a taken name and gets the next suffix.
    UtcClock::SetFixed(DateTimeUtc::FromCivil(2024, 3, 5, 7, 8, 9));
    const std::string aside = _path + ".unreadable-20240305T070809Z";
    struct Case {
        std::string Bytes;
        std::string KeptAs;
    };
    // Cut-off JSON, valid JSON whose root is not an object, a string with a byte that UTF-8 never
    // uses, and a file of no bytes. The order matters, because the suffix depends on how many
    // files were kept before.
    const Case cases[] = {{"{\"a\": 1", aside},
                          {"[1, 2]", aside + "-2"},
                          {"{\"a\": \"\xff\"}", aside + "-3"},
                          {"", aside + "-4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bytes);
        ASSERT_TRUE(Files::WriteAll(_path, c.Bytes));
        LogCapture capture;

        Preferences::UseFile(_path);

        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.KeptAs));
        EXPECT_TRUE(Preferences::Snapshot().empty());
        // The bad file no longer stands at its old path, so the SetInt below starts a new file
        // there instead of writing over the only copy.
        EXPECT_FALSE(Files::Exists(_path));
        EXPECT_EQ(Files::ReadAll(c.KeptAs).Bytes, c.Bytes);

        Preferences::SetInt("fresh", 1);
        EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"fresh":1})");
    }
    EXPECT_EQ(Files::ReadAll(aside).Bytes, cases[0].Bytes) << "the first one is still there";
}

// An absent file is a normal start, unlike the file of no bytes above, which counts as unreadable
// and logs an error.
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

    // Nothing is converted to fit: "12" is not parsed, 2.5 is not cut to 2, true is not 1, and
    // 5000000000 of either sign lies outside a 32-bit int. The default of -1 differs from what
    // such a conversion would give.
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
    // JSON has no number for NaN or infinity. Each refused call logs one warning and leaves the
    // earlier 0.5 in place.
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
    Preferences::Remove("a");
    // In memory there is nothing to write, and Save still reports success; for a file opened
    // without writing back it reports failure.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::GetInt("b"), 2);
    EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"a":1})") << "the file is left as it was";
}

// A data folder that cannot be written: the file is read, changes stay in memory, quietly.
TEST_F(PreferencesTest, AFileNotWrittenBackIsReadAndLeftAsItWas) {
    ASSERT_TRUE(Files::WriteAll(_path, R"({"a":1})"));
    LogCapture capture;
    Preferences::UseFile(_path, false);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    Preferences::SetInt("a", 2);
    Preferences::SetInt("b", 3);
    EXPECT_EQ(Preferences::GetInt("a"), 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"a":1})");
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

// A write that fails keeps the old file and the new value in memory; the next write catches up.
TEST_F(PreferencesTest, FailedWriteKeepsTheOldFileUntilTheNextOne) {
    Preferences::UseFile(_path);
    Preferences::SetInt("a", 1);

    // The fault is used up by one write, here the one SetInt makes at once, so it is set again
    // before the Save below.
    Files::FailNextWrite(_path);
    LogCapture capture;
    Preferences::SetInt("a", 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, _path));
    EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"a":1})");
    EXPECT_EQ(Preferences::GetInt("a"), 2);

    Files::FailNextWrite(_path);
    const FileResult failed = Preferences::Save();
    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.Error, HasSubstr(_path));

    // No value is set again before this Save: it writes the 2 that memory kept through both
    // failures.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Files::ReadAll(_path).Bytes, R"({"a":2})");
}

} // namespace
} // namespace engine
