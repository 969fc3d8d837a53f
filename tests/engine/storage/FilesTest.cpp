/*
 * Tests whole-file reads and writes and the folder helpers on a real temporary folder. The central
 * promise is that a write replaces its target as a whole or leaves it as it was, with no temporary
 * file left beside it. Most tests therefore check the content and then the exact list of folder
 * entries. Failures come from injected faults or from paths that cannot work, and the error text
 * must name the path.
 */
#include "engine/storage/Files.h"

#include "TempFolder.h"
#include "engine/core/Application.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FilesTest : public ::testing::Test {
protected:
    // Injected faults outlive the fixture. InjectedFailureKeepsOldFileAndRemovesTemporary leaves
    // the one for other.dat unused, and without this it would stay armed for later tests.
    void TearDown() override { Files::ClearInjectedFaults(); }

    // Every entry in the folder, folders included, so a stray temporary file of any kind shows.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order, and ElementsAre compares in order.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder _folder;
};

// The bytes include NUL, CR and LF, so a text-mode translation or a stop at the first NUL would
// show as a difference.
std::string AllByteValues() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

TEST_F(FilesTest, WriteAllReplacesContentAndKeepsEveryByte) {
    const std::string path = _folder / "save.dat";
    ASSERT_TRUE(Files::WriteText(path, "a longer first version"));
    ASSERT_TRUE(Files::WriteAll(path, AllByteValues()));

    const ReadResult read = Files::ReadAll(path);
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ(read.Bytes, AllByteValues());
    EXPECT_THAT(Entries(), ElementsAre("save.dat"));

    // Without the disk flush the replacement is still whole and leaves nothing behind.
    ASSERT_TRUE(Files::WriteText(path, "unsynced", Durability::Unsynced));
    // Eight bytes replace 256 here, so any tail left from the old content would show.
    EXPECT_EQ(Files::ReadAll(path).Bytes, "unsynced");
    EXPECT_THAT(Entries(), ElementsAre("save.dat"));
}

TEST_F(FilesTest, InjectedFailureKeepsOldFileAndRemovesTemporary) {
    const std::string path = _folder / "save.dat";
    ASSERT_TRUE(Files::WriteAll(path, AllByteValues()));
    LogCapture capture;

    Files::FailNextWrite(_folder / "other.dat"); // a different path is not affected
    Files::FailNextWrite(path);
    const FileResult failed = Files::WriteAll(path, "new content");

    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.Error, HasSubstr(path));
    // An injected fault is reported as EIO. The message has to carry both the path and the
    // system's text for the cause.
    EXPECT_THAT(failed.Error, HasSubstr(std::strerror(EIO)));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, path));
    // The old bytes survive because the target is replaced only once the new content has been
    // written in full.
    EXPECT_EQ(Files::ReadAll(path).Bytes, AllByteValues());
    EXPECT_THAT(Entries(), ElementsAre("save.dat"));

    // The fault fires once.
    ASSERT_TRUE(Files::WriteAll(path, "new content"));
    EXPECT_EQ(Files::ReadAll(path).Bytes, "new content");
}

TEST_F(FilesTest, FailedRenameRemovesTemporary) {
    // Renaming a file over a non-empty folder fails, which exercises the clean-up without a hook.
    const std::string path = _folder / "slot";
    // This creates the target path itself as a folder with "inner" in it, so it is not empty and
    // cannot be replaced by a file.
    ASSERT_TRUE(Files::EnsureDirectory(path + "/inner"));

    const FileResult failed = Files::WriteAll(path, "data");

    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.Error, HasSubstr(path));
    // Entries looks only at the top level, where a temporary file beside the target would appear.
    EXPECT_THAT(Entries(), ElementsAre("slot"));
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsCleanly) {
    const std::string path = _folder / "missing/save.dat";

    const FileResult failed = Files::WriteAll(path, "data");

    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.Error, HasSubstr(path));
    EXPECT_THAT(failed.Error, HasSubstr(std::strerror(ENOENT)));
    // The missing parent folder is not created by the write either.
    EXPECT_TRUE(Entries().empty());
}

TEST_F(FilesTest, ConcurrentWritersNeverCollideOnTemporaryFiles) {
    const std::string path = _folder / "save.dat";
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int writer = 0; writer < 8; ++writer) {
        // The writer number is captured by value because the loop changes it while the thread
        // runs. The rest is captured by reference, which holds because the threads are joined
        // before those variables go.
        writers.emplace_back([&, writer] {
            for (int round = 0; round < 20; ++round) {
                // Each thread writes 100 copies of its own letter, 20 times over, so 160 writes
                // compete for one path and a mixed result would contain two letters.
                failures += Files::WriteAll(path, std::string(100, static_cast<char>('a' + writer))) ? 0 : 1;
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }

    EXPECT_EQ(failures, 0);
    const std::string content = Files::ReadAll(path).Bytes;
    // The size is asserted first because content[0] is read next.
    ASSERT_EQ(content.size(), 100u);
    EXPECT_EQ(content, std::string(100, content[0])); // one writer's whole content, not a mix
    EXPECT_THAT(Entries(), ElementsAre("save.dat"));
}

TEST_F(FilesTest, RemoveRenameAndExists) {
    const std::string from = _folder / "from";
    const std::string to = _folder / "to";
    ASSERT_TRUE(Files::WriteAll(from, "new"));
    ASSERT_TRUE(Files::WriteAll(to, "old"));

    // Renaming over an existing file replaces it, so the target now holds the source's bytes.
    ASSERT_TRUE(Files::Rename(from, to));
    EXPECT_FALSE(Files::Exists(from));
    EXPECT_EQ(Files::ReadAll(to).Bytes, "new");

    // The source is gone after the first rename, so the second fails, names it in the error and
    // leaves the target alone.
    const FileResult missingSource = Files::Rename(from, to);
    EXPECT_FALSE(missingSource);
    EXPECT_THAT(missingSource.Error, HasSubstr(from));
    EXPECT_EQ(Files::ReadAll(to).Bytes, "new");

    ASSERT_TRUE(Files::Remove(to));
    EXPECT_FALSE(Files::Exists(to));
    EXPECT_TRUE(Files::Remove(to)) << "removing a missing file is Ok";
}

// Whole files of every size read back whole, those at the edges of the read buffer too, and a
// file that reports no size (as /proc's do) is read to its end however many reads it takes.
TEST_F(FilesTest, ReadAllReadsEveryByteOfFilesOfAnySize) {
    const std::string path = _folder / "content.json";
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{65537},
                                   std::size_t{300000}}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The pattern repeats every 23 bytes, which shares no factor with a power of two. A
            // block lost or read twice shifts the letters: 4096 is 178 times 23 plus 2, so the
            // text would be off by two letters.
            bytes[i] = static_cast<char>('a' + i % 23);
        }
        ASSERT_TRUE(Files::WriteAll(path, bytes, Durability::Unsynced));
        const ReadResult read = Files::ReadAll(path);
        ASSERT_TRUE(read) << read.Error;
        EXPECT_EQ(read.Bytes, bytes) << size << " bytes";
    }

    // The maps change as the test allocates, but their last line (the top of the address space)
    // stays, and it is there only when the file was read to its end.
    const auto lastLine = [](const std::string& text) {
        // For "a\nbc\n", end is 3 and the newline before it is at 1, so substr(2, 2) gives "bc".
        // If there is no earlier newline, rfind gives npos, and the unsigned arithmetic wraps to
        // start 0 and length end + 1.
        const std::size_t end = text.find_last_not_of('\n');
        return end == std::string::npos ? std::string() : text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
    };
    // The stream reads the same file by an independent route and supplies the line to compare
    // with.
    std::ifstream in("/proc/self/maps", std::ios::binary);
    const std::string streamed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const ReadResult sizeless = Files::ReadAll("/proc/self/maps");
    ASSERT_TRUE(sizeless) << sizeless.Error;
    EXPECT_GT(sizeless.Bytes.size(), 4096U) << "large enough to take several reads";
    EXPECT_EQ(lastLine(sizeless.Bytes), lastLine(streamed));
}

TEST_F(FilesTest, ReadAllFailures) {
    LogCapture capture;
    const std::string missing = _folder / "missing";

    const ReadResult notThere = Files::ReadAll(missing);
    EXPECT_FALSE(notThere);
    EXPECT_THAT(notThere.Error, HasSubstr(missing));
    EXPECT_TRUE(notThere.Bytes.empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "probing for an optional file is not an error";

    // A folder exists but cannot be read as a file. Unlike a missing file, that is logged as an
    // error.
    const ReadResult folder = Files::ReadAll(_folder.Path());
    EXPECT_FALSE(folder);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, _folder.Path()));
}

TEST_F(FilesTest, EnsureDirectoryAndListFiles) {
    ASSERT_TRUE(Files::EnsureDirectory(_folder / "a/b/c"));
    EXPECT_TRUE(Files::EnsureDirectory(_folder / "a/b/c")) << "an existing folder is Ok";
    // The names are written in reverse order, so the sorted result below cannot come from the
    // order of creation.
    ASSERT_TRUE(Files::WriteAll(_folder / "zeta", ""));
    ASSERT_TRUE(Files::WriteAll(_folder / "alpha", ""));

    const ListResult listed = Files::ListFiles(_folder.Path());
    ASSERT_TRUE(listed) << listed.Error;
    EXPECT_THAT(listed.Names, ElementsAre("alpha", "zeta")) << "sorted, without the subfolder";

    // The path is the regular file written above, which must not pass for an existing folder.
    EXPECT_FALSE(Files::EnsureDirectory(_folder / "alpha")) << "a file is in the way";
    EXPECT_FALSE(Files::EnsureDirectory(""));
    EXPECT_FALSE(Files::ListFiles(_folder / "missing"));
}

// Only what an interrupted write of the file itself leaves goes: the file, its neighbours and
// names that merely look alike stay.
TEST_F(FilesTest, RemoveInterruptedWritesTakesOnlyTheTemporaryFilesOfItsTarget) {
    // The capture starts before the first call, so the final check covers the set-up and both
    // clean-ups.
    LogCapture capture;
    // Only the names made of the target, ".tmp-", a number, a hyphen and a number are to go:
    // save.dat.tmp-4242-1 and save.dat.tmp-1-17. Each other name misses one part, such as the
    // second number, or has something extra before or after.
    for (const char* name : {"save.dat", "save.dat.tmp-4242-1", "save.dat.tmp-1-17", "save.dat.tmp-", "save.dat.tmp-12",
                             "save.dat.tmp-x-1", "save.dat.tmp-1-1.bak", "other.dat.tmp-1-1", "asave.dat.tmp-1-1"}) {
        ASSERT_TRUE(Files::WriteAll(_folder / name, name));
    }
    // The name fits the pattern exactly, but it is a folder, and only files may be removed.
    ASSERT_TRUE(Files::EnsureDirectory(_folder / "save.dat.tmp-9-9"));

    EXPECT_TRUE(Files::RemoveInterruptedWrites(_folder / "save.dat"));

    EXPECT_THAT(Entries(), ElementsAre("asave.dat.tmp-1-1", "other.dat.tmp-1-1", "save.dat", "save.dat.tmp-",
                                       "save.dat.tmp-1-1.bak", "save.dat.tmp-12", "save.dat.tmp-9-9", "save.dat.tmp-x-1"));
    EXPECT_TRUE(Files::RemoveInterruptedWrites(_folder / "missing/save.dat")) << "a folder never written to";
    capture.ExpectNoErrors();
}

TEST_F(FilesTest, DataFilePathJoinsTheApplicationsDataFolder) {
    Application::SetDataFolder(_folder.Path());
    EXPECT_EQ(Files::PersistentDataPath(), _folder.Path());
    EXPECT_EQ(Files::DataFilePath("prefs.json"), _folder / "prefs.json");
    // The data folder belongs to the application and not to the fixture, so it is reset here lest
    // later tests see a path from this one.
    Application::SetDataFolder("");
}

} // namespace
} // namespace engine
