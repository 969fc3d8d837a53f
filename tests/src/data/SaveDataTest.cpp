/*
 * Runs the save from start to file and back: defaults, writing, loading, version checks and what
 * becomes of files that cannot be used. The tests place a file before Start to steer the first
 * load, or change a started save, write it, reset it with CreateDefaults and load it again. Two
 * rules run through them: a write that fails leaves the old file and the pending mark in place,
 * and an unusable save is kept aside or left untouched. UnreadableSaveTest applies the second rule
 * to a table of bad files, partly in a folder made read-only by ReadOnlyFolder.
 */
#include "SaveFixture.h"

#include "content/ColourDatabase.h"
#include "hill/CurrentHill.h"

#include "engine/core/Log.h"
#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Files;

class SaveDataTest : public test::SaveFixture {};

// Starting without a file raises the load event once, leaves nothing pending and writes no file;
// the first file appears with the first save.
TEST_F(SaveDataTest, FirstStartGivesTheDefaultsAndRaisesLoadOnce) {
    SaveData& save = Start();
    EXPECT_TRUE(save.Loaded);
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(save.ClayCollected.Amount(0), 5);
    EXPECT_EQ(save.ClayCollected.TotalAmount(), 5);
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    EXPECT_EQ(save.GameMode.Current, GameModeType::Quest);
    EXPECT_EQ(save.Hills.Hills.size(), 5u);
    EXPECT_FALSE(save.NeedToSave());
    EXPECT_FALSE(Files::Exists(SavePath()));
    log.ExpectNoErrors();
}

// Values are changed in several sections and compared as one hash, so a section that lost
// something in the file would make the hashes differ.
TEST_F(SaveDataTest, SaveThenLoadGivesBackEverySection) {
    SaveData& save = Start();
    save.ClayCollected.AddSingleColour(0, 120.5f);
    save.ClayCollected.AddSingleColour(1, 7);
    HillData& hill = *save.Hills.GetHillByID(2);
    hill.UpgradeLevel = 3;
    hill.BestScore = 812.25f;
    hill.BestTime = 61.5f;
    hill.PowerPlaysRemaining = 4;
    save.Progress.StoryPlayed.Set = true;
    save.Progress._lastTipShown.Value = 7;
    save.Progress.LastReviewPrompt.Value = engine::DateTimeUtc::FromCivil(2026, 12, 18, 10, 30, 0);
    save.Progress._powerplayPicker[2].Set = false;
    save.GameMode.Current = GameModeType::MonsterLove;
    // The hill is set on the current hill object rather than in the save, yet it is written and
    // restored with the rest.
    CurrentHill::Instance()->SetID(3);
    const nlohmann::json before = save.GetHash();
    save.MarkAsNeedToSave(false);
    save.SaveIfNeeded();
    EXPECT_FALSE(save.NeedToSave());

    save.CreateDefaults();
    // Makes sure the reset really changed something; otherwise the comparison after loading would
    // prove nothing.
    ASSERT_NE(save.GetHash(), before);
    EXPECT_TRUE(save.Load(SavePath(), false, ""));
    EXPECT_EQ(save.GetHash(), before);
    EXPECT_EQ(CurrentHill::Instance()->ID(), 3);
    // The 5 a new save starts with plus the 120.5 added.
    EXPECT_EQ(save.ClayCollected.Amount(0), 125.5f);
    log.ExpectNoErrors();
}

TEST_F(SaveDataTest, FileHoldsTheVersionEverySectionAndTheCurrentHillNumber) {
    SaveData& save = Start();
    save.Save();
    const nlohmann::json file = ReadSave();
    EXPECT_EQ(file["version"], nlohmann::json({{"key", "29.10.000"}}));
    for (const char* key : {"clay", "casts", "hills", "prizes", "meta", "tutorials", "gamemode"}) {
        EXPECT_TRUE(file[key].is_object()) << key;
    }
    // The hill is stored twice, as a number at the top level and as a string among the flags.
    EXPECT_EQ(file["CurrentHill"], 1);
    EXPECT_EQ(file["meta"]["CurrentHill"], "1");
    EXPECT_EQ(file["gamemode"], nlohmann::json({{"current", "0"}}));
}

TEST_F(SaveDataTest, SideFileNamesTheColourZeroClayInTheDeviceFormat) {
    SaveData& save = Start();
    // Together with the starting 5 this makes 1234.5, which a French device writes with a comma
    // and without a separator for thousands.
    save.ClayCollected.AddSingleColour(0, 1229.5f);
    engine::SetCurrentCulture("FR-FR");
    save.Save();
    // The culture is shared by the whole process, so it is put back right after the save.
    engine::SetCurrentCulture("EN-US");
    EXPECT_EQ(Files::ReadAll(DataPath("Clay")).Bytes, "Saved clay = 1234,5\n");
}

TEST_F(SaveDataTest, MarkingWithoutNotifyRaisesNothingAndWritesOnlyWhenAsked) {
    SaveData& save = Start();
    int saves = 0;
    // Declared after the counter, so it disconnects before the counter it refers to goes away.
    const engine::ScopedConnection connection = SaveData::SaveEvent.SubscribeScoped([&saves] { ++saves; });
    save.MarkAsNeedToSave(false);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(save.NeedToSave());
    EXPECT_FALSE(Files::Exists(SavePath()));
    save.MarkAsNeedToSave(true);
    EXPECT_EQ(saves, 1);
    save.SaveIfNeeded();
    EXPECT_TRUE(Files::Exists(SavePath()));
    EXPECT_FALSE(save.NeedToSave());
}

// The side file is checked too: it must not run ahead of a main file that failed to be written.
TEST_F(SaveDataTest, FailedWriteKeepsThePreviousFileAndStaysDirty) {
    SaveData& save = Start();
    save.Save();
    const std::string previous = Files::ReadAll(SavePath()).Bytes;
    const std::string previousSide = Files::ReadAll(DataPath("Clay")).Bytes;
    save.ClayCollected.AddSingleColour(0, 50);
    save.MarkAsNeedToSave(false);
    // Fails one write only, so the second SaveIfNeeded below gets through. It needs no new mark,
    // because the failed attempt left the save pending.
    Files::FailNextWrite(SavePath());
    save.SaveIfNeeded();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saving progress failed"));
    EXPECT_TRUE(save.NeedToSave());
    EXPECT_EQ(Files::ReadAll(SavePath()).Bytes, previous);
    EXPECT_EQ(Files::ReadAll(DataPath("Clay")).Bytes, previousSide);
    save.SaveIfNeeded();
    EXPECT_FALSE(save.NeedToSave());
    EXPECT_NE(Files::ReadAll(SavePath()).Bytes, previous);
}

// A file with the same major version is loaded and stays in place, with warnings only. The
// picker-used flag and the second tip counter are in the file but younger than 29.2, so their
// stored values are passed over.
TEST_F(SaveDataTest, OlderMinorVersionLoadsWithWarnings) {
    nlohmann::json file = {{"version", {{"key", "29.2.000"}}},
                           {"meta", {{"story", "1"}, {"UsedPPicker", "1"}, {"lastTipShownML", "4"}, {"CurrentHill", "2"}}}};
    WriteSave(file);
    SaveData& save = Start();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NOT THE SAME VERSION OF SAVE, 29.2.0 instead of 29.10.0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Progress will be maintained"));
    EXPECT_TRUE(save.Progress.StoryPlayed.Set);
    EXPECT_FALSE(save.Progress._hasUsedPowerPlayPicker.Set);
    EXPECT_EQ(save.Progress._lastTipShownML.Value, 0);
    EXPECT_EQ(CurrentHill::Instance()->ID(), 2);
    EXPECT_TRUE(Files::Exists(SavePath()));
}

// The names of the files kept aside in the data folder.
std::vector<std::string> KeptFiles() {
    // Names stay in the order the folder listing gives them, and the cases compare whole lists, so
    // their expected names must follow that order.
    std::vector<std::string> kept;
    for (const std::string& name : Files::ListFiles(Files::PersistentDataPath()).Names) {
        if (name.starts_with(SaveData::UnreadablePrefix) || name.starts_with(SaveData::OtherVersionPrefix)) {
            kept.push_back(name);
        }
    }
    return kept;
}

// Takes write permission away from a folder while it lives. Root writes there all the same
// unless this thread gives up its power to override permissions, which it takes back after.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : _path(std::move(path)) {
        struct stat info {};
        ::stat(_path.c_str(), &info);
        // Keeps the permission bits and drops the file type that stat reports in the same field.
        _mode = info.st_mode & 07777;
        ::chmod(_path.c_str(), 0555);
        // Remembers whether the power was really given up, so the destructor takes back only what
        // was taken away here.
        _overrideDropped = SetOverride(false);
    }
    ~ReadOnlyFolder() {
        if (_overrideDropped) {
            SetOverride(true);
        }
        ::chmod(_path.c_str(), _mode);
    }
    // A copy would restore the folder a second time, or while the other one still needs it closed.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when this process can write there after all.
    bool Holds() const {
        // Tries a real write, since the mode bits alone do not tell what a privileged process may
        // do. A probe that could be created is removed again.
        const std::string probe = _path + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            return true;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    // The kernel's capability call, by its stable interface: version 3 takes two words of each
    // set; the file-permission override is capability 1.
    struct CapabilityHeader {
        std::uint32_t Version = 0x20080522;
        // Zero means the calling thread, so other threads keep their capabilities.
        int Pid = 0;
    };
    struct CapabilitySets {
        std::uint32_t Effective = 0;
        std::uint32_t Permitted = 0;
        std::uint32_t Inheritable = 0;
    };
    static constexpr int CapabilityWords = 2;
    static constexpr int PermissionOverride = 1;

    // True when the effective set changed.
    static bool SetOverride(bool on) {
        // Reads the present sets first and writes them back with one bit changed, so the other
        // capabilities stay as they were.
        CapabilityHeader header;
        CapabilitySets sets[CapabilityWords]{};
        if (::syscall(SYS_capget, &header, sets) != 0) {
            return false;
        }
        const std::uint32_t bit = 1u << PermissionOverride;
        const std::uint32_t before = sets[0].Effective;
        // Switching on can only take a bit the thread is still permitted to have, and the
        // permitted set is never reduced here, which is what makes the way back possible. The bit
        // is 1 shifted by 1, so 2: an effective set of 7 becomes 5 when switched off and 7 again
        // afterwards.
        sets[0].Effective = on ? before | (sets[0].Permitted & bit) : before & ~bit;
        // An unprivileged process has no bit to clear, so nothing changes, no call is made and the
        // answer is false.
        return sets[0].Effective != before && ::syscall(SYS_capset, &header, sets) == 0;
    }

    std::string _path;
    mode_t _mode = 0700;
    bool _overrideDropped = false;
};

enum class Folder { Writable, ReadOnly };

// One row of the table: the bytes to find at start-up, the names they should be kept under and
// what the log should say. The default name carries the time the test sets on the clock, so the
// two must be changed together.
struct UnreadableCase {
    const char* Name;
    // A plain function pointer, so the bytes are made when the test runs and the lambdas in the
    // table must not capture anything.
    std::string (*Bytes)(); // the file exactly as written, not enciphered again
    std::vector<std::string> Kept = {"hills.unreadable-20260318T101500Z"};
    const char* Says = "The save file cannot be read";
    // How many such files are met one after the other, the one found by Start included.
    int FilesInARow = 1;
    Folder DataFolder = Folder::Writable;
};

// GoogleTest finds this by its name and prints the case's name instead of a dump of its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.Name; }

std::string NotACipherText() { return "hello, this is not a save"; }
std::string OlderMajorVersion() {
    // Well enciphered and readable, so only its major version stands in the way. The story flag is
    // there to show that none of it is taken over.
    return SaveCipher::Encipher(R"({"version":{"key":"28.4.000"},"meta":{"story":"1"}})");
}

class UnreadableSaveTest : public test::SaveFixture, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    // Accepts either level, because unreadable files and those of another major version need not
    // be reported at the same one.
    bool Said(const std::string& text) const {
        return log.Contains(LogLevel::Error, text) || log.Contains(LogLevel::Warning, text);
    }
};

// A file the game cannot use is never lost: it is kept aside under a name of its own, or, when
// it cannot be moved, left in place and never saved over.
TEST_P(UnreadableSaveTest, IsKeptAndStartUpFinishesWithTheDefaults) {
    const UnreadableCase& c = GetParam();
    const std::string bytes = c.Bytes();
    ASSERT_TRUE(Files::WriteAll(SavePath(), bytes));
    // Fixes the time that goes into the kept file's name.
    harness.SetUtcNow(engine::DateTimeUtc::FromCivil(2026, 3, 18, 10, 15, 0));
    // Optional, so that it exists only for the read-only cases and can be ended in the middle of
    // the test. It comes after the file is written, which a closed folder would prevent.
    std::optional<ReadOnlyFolder> readOnly;
    if (c.DataFolder == Folder::ReadOnly) {
        readOnly.emplace(Files::PersistentDataPath());
        if (!readOnly->Holds()) {
            GTEST_SKIP() << "this process writes to read-only folders";
        }
    }
    SaveData& save = Start();
    // Start has dealt with the first file, so this begins at 1 and runs once for two files. The
    // clock stands at the same time, which is why the second name needs the ending -2.
    for (int file = 1; file < c.FilesInARow; ++file) {
        ASSERT_TRUE(Files::WriteAll(SavePath(), bytes));
        save.CreateDefaults();
        EXPECT_FALSE(save.Load(SavePath(), false, ""));
    }
    EXPECT_TRUE(save.Loaded);
    EXPECT_EQ(loadEvents, 1);
    EXPECT_EQ(save.ClayCollected.Amount(0), 5);
    EXPECT_FALSE(save.Progress.StoryPlayed.Set);
    EXPECT_TRUE(Said(c.Says));
    EXPECT_EQ(KeptFiles(), c.Kept);
    for (const std::string& name : c.Kept) {
        // Kept means unchanged, byte for byte, and not just present under the new name.
        EXPECT_EQ(Files::ReadAll(DataPath(name)).Bytes, bytes) << name;
        EXPECT_TRUE(Said("kept as " + name)) << name;
    }

    if (c.DataFolder == Folder::ReadOnly) {
        EXPECT_TRUE(Said("could not be moved aside, so it stays as hills"));
        // Forgets the start-up messages, so that the single error counted below comes from the
        // refused save.
        log.Clear();
        save.MarkAsNeedToSave(false);
        save.SaveIfNeeded();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Saving progress refused"));
        EXPECT_TRUE(save.NeedToSave()) << "the progress waits in memory";
        // Nor once the folder can be written again: only a new start tries to move the file.
        readOnly.reset();
        // The folder can be written again, so what still protects the old file here is the save's
        // own refusal and not the permissions.
        save.Save();
        EXPECT_EQ(Files::ReadAll(SavePath()).Bytes, bytes);
        return;
    }
    EXPECT_FALSE(Files::Exists(SavePath()));
    // The next save writes a fresh file and leaves the kept ones alone.
    save.Save();
    EXPECT_TRUE(Files::Exists(SavePath()));
    EXPECT_EQ(KeptFiles(), c.Kept);
    for (const std::string& name : c.Kept) {
        EXPECT_EQ(Files::ReadAll(DataPath(name)).Bytes, bytes) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(
        UnreadableCase{"NotACipherText", NotACipherText},
        UnreadableCase{"WrongKey",
                       [] {
                           // The 64 hex digits make the 32 bytes an AES-256 key needs. Cipher and
                           // content are well formed and the version is current, so the key is the
                           // one thing wrong with this file.
                           return engine::Aes256Cbc::Encrypt(R"({"version":{"key":"29.10.000"}})",
                                                             *engine::Aes256Cbc::KeyFromHex(std::string(64, 'a')),
                                                             test::SaveFixture::TestIv());
                       }},
        UnreadableCase{"NotJson", [] { return SaveCipher::Encipher("{\"version\": "); }},
        UnreadableCase{"NotUtf8",
                       [] { return SaveCipher::Encipher("{\"version\":{\"key\":\"29.10.000\"},\"x\":\"\xff\xfe\"}"); }},
        UnreadableCase{"NoVersion", [] { return SaveCipher::Encipher(R"({"meta":{"story":"1"}})"); }},
        UnreadableCase{"VersionNotANumber", [] { return SaveCipher::Encipher(R"({"version":{"key":"twenty-nine"}})"); }},
        UnreadableCase{"AnArray", [] { return SaveCipher::Encipher("[1,2,3]"); }},
        UnreadableCase{"TwoInARow", NotACipherText,
                       {"hills.unreadable-20260318T101500Z", "hills.unreadable-20260318T101500Z-2"},
                       "The save file cannot be read", 2},
        // Kept for a return to the build that wrote it, with the warnings older games gave.
        UnreadableCase{"AnotherMajorVersion", OlderMajorVersion, {"hills.version-28.4.0"}, "Losing progress"},
        UnreadableCase{"InAReadOnlyFolder", NotACipherText, {}, "The save file cannot be read", 1, Folder::ReadOnly},
        UnreadableCase{"AnotherMajorVersionInAReadOnlyFolder", OlderMajorVersion, {}, "Losing progress", 1,
                       Folder::ReadOnly}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.Name); });

// Each section is damaged in its own way. A bad section or value falls back to its default, and
// within the flags the story is still read beside an unreadable tip counter. Because the version
// is right, the file counts as readable and stays in place.
TEST_F(SaveDataTest, MalformedSectionsKeepTheirDefaultsAndTheOthersLoad) {
    nlohmann::json file = {{"version", {{"key", "29.10.000"}}},
                           {"hills", "not an object"},
                           {"clay", {{"0", 17}, {"1", "{]"}}},
                           {"casts", {{"0", {{"Name", 5}, {"States", 7}}}}},
                           {"prizes", {{"0", {{"HillID", "nine"}}}}},
                           {"meta", {{"story", "1"}, {"lastTipShown", "many"}, {"CurrentHill", "77"}}},
                           {"tutorials", {{"Nope", {{"NP", "x"}}}}},
                           {"gamemode", {{"current", "9"}}}};
    WriteSave(file);
    SaveData& save = Start();
    EXPECT_TRUE(save.Loaded);
    EXPECT_TRUE(save.Progress.StoryPlayed.Set);
    EXPECT_EQ(save.Progress._lastTipShown.Value, 0);
    // Hill 77 and game mode 9 are numbers but out of range, so the starting hill and the quest
    // mode are kept.
    EXPECT_EQ(CurrentHill::Instance()->ID(), 1);
    EXPECT_EQ(save.GameMode.Current, GameModeType::Quest);
    EXPECT_EQ(save.ClayCollected.AllClayColours.size(), static_cast<std::size_t>(ColourDatabase::NumCollectableColours()));
    // Broken clay entries must not shorten or reorder the list, because a colour is looked up by
    // its position.
    for (std::size_t i = 0; i < save.ClayCollected.AllClayColours.size(); ++i) {
        EXPECT_EQ(save.ClayCollected.AllClayColours[i].ColourIndex, static_cast<int>(i));
    }
    EXPECT_GT(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(Files::Exists(SavePath()));
}

TEST_F(SaveDataTest, DemoBuildNeitherReadsNorWritesNorDeletes) {
    // Another major version, which an ordinary start would move aside, so the unchanged file shows
    // that the demo does not even do that.
    WriteSave(nlohmann::json{{"version", {{"key", "28.0.000"}}}});
    const std::string before = Files::ReadAll(SavePath()).Bytes;
    harness.Build("Demo", [](engine::Object& root) { root.AddComponent<BuildDetails>()->DemoMode = true; });
    SaveData& save = Start();
    EXPECT_TRUE(save.Loaded);
    save.ClayCollected.AddSingleColour(0, 10);
    save.MarkAsNeedToSave(false);
    save.SaveIfNeeded();
    // The request counts as dealt with although nothing was written, so it does not stay pending.
    EXPECT_FALSE(save.NeedToSave());
    EXPECT_EQ(Files::ReadAll(SavePath()).Bytes, before);
    EXPECT_FALSE(Files::Exists(DataPath("Clay")));
}

TEST_F(SaveDataTest, StartUpSweepsTemporaryFilesOfAnInterruptedSave) {
    ASSERT_TRUE(Files::WriteAll(DataPath("hills.tmp-4242-1"), "half a save"));
    // The sweep goes by the names the save itself writes, so a temporary file with another stem is
    // left alone.
    ASSERT_TRUE(Files::WriteAll(DataPath("other.tmp-4242-1"), "not ours"));
    Start();
    EXPECT_FALSE(Files::Exists(DataPath("hills.tmp-4242-1")));
    EXPECT_TRUE(Files::Exists(DataPath("other.tmp-4242-1")));
}

TEST_F(SaveDataTest, WipeSaveDeletesTheFile) {
    SaveData& save = Start();
    save.Save();
    save.WipeSave();
    EXPECT_FALSE(Files::Exists(SavePath()));
}

// Adding progress from a file is stricter than loading: with a required version given, 29.9 is
// refused against 29.10 although the major version is the same. Whatever the reason for refusing,
// the file stays where it is.
TEST_F(SaveDataTest, AddingChecksTheRequiredVersion) {
    SaveData& save = Start();
    WriteSave(nlohmann::json{{"version", {{"key", "29.9.000"}}}});
    EXPECT_FALSE(save.Load(SavePath(), true, "29.10.000"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Additional data file " + SavePath() +
                                                    " is wrong version (valid 29.10.000, found 29.9.000) to add progress"));
    // Another major version is refused when adding too, but it is not renamed as it would be when
    // loaded as the game's own save.
    WriteSave(nlohmann::json{{"version", {{"key", "28.0.000"}}}});
    EXPECT_FALSE(save.Load(SavePath(), true, ""));
    EXPECT_TRUE(Files::Exists(SavePath())) << "an add never deletes the file it was given";

    // Nor does it put an unreadable one aside: only the game's own save is kept that way.
    ASSERT_TRUE(Files::WriteAll(DataPath("extra"), "not a save"));
    EXPECT_FALSE(save.Load(DataPath("extra"), true, ""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(Files::Exists(DataPath("extra")));
    EXPECT_EQ(KeptFiles(), std::vector<std::string>{});
}

} // namespace
} // namespace squelbo
