#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileResult {
    bool Ok = false;
    std::string Error; // names the path and the system's reason; empty when Ok

    explicit operator bool() const { return Ok; }
};

struct ReadResult {
    bool Ok = false;
    std::string Error;
    std::string Bytes; // binary-safe: may hold any byte, including zero

    explicit operator bool() const { return Ok; }
};

struct ListResult {
    bool Ok = false;
    std::string Error;
    std::vector<std::string> Names; // sorted file names, without the folder

    explicit operator bool() const { return Ok; }
};

// Synced writes reach the disk before they report success, so they survive a power loss too;
// unsynced ones are still atomic against a crash of the game but cost no disk flush.
enum class Durability { Synced, Unsynced };

// File access for everything the game keeps between runs. No call throws; failures come back in
// the result and are logged, so a caller can report them without guarding each call.
class Files {
public:
    // The application's data folder (Application::DataFolder).
    static const std::string& PersistentDataPath();
    // `name` inside the persistent data folder.
    static std::string DataFilePath(std::string_view name);

    static bool Exists(const std::string& path);
    // A missing file fails without logging, since callers probe for optional files this way.
    static ReadResult ReadAll(const std::string& path);
    // The first `count` bytes, fewer when the file is shorter; missing files as ReadAll.
    static ReadResult ReadStart(const std::string& path, std::size_t count);
    // Replaces the file atomically: a crash or a failure at any point leaves either the old or
    // the new content, never a mix, and no temporary file behind.
    static FileResult WriteAll(const std::string& path, std::string_view bytes,
                               Durability durability = Durability::Synced);
    static FileResult WriteText(const std::string& path, std::string_view text,
                                Durability durability = Durability::Synced);
    // Removing a file that is not there is Ok.
    static FileResult Remove(const std::string& path);
    // Removes the temporary files that writes of `path` interrupted by a crash left in its
    // folder; other files stay. Ok when there were none or all are gone.
    static FileResult RemoveInterruptedWrites(const std::string& path);
    // Replaces `to` when it exists.
    static FileResult Rename(const std::string& from, const std::string& to);
    // Creates the folder and its parents when missing.
    static FileResult EnsureDirectory(const std::string& path);
    // Regular files only; subfolders are left out.
    static ListResult ListFiles(const std::string& directory);

    // Test hook: the next WriteAll to exactly `path` fails after the temporary file is written and
    // before it replaces the target, so the clean-up path runs for real.
    static void FailNextWrite(std::string path);
    static void ClearInjectedFaults();
};

} // namespace engine
