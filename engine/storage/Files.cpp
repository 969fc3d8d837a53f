/*
 * Reads, writes, renames and lists files through POSIX calls and std::filesystem, turning failures
 * into results that name the path and the system's reason. A write fills a temporary file beside
 * the target, syncs it when asked and renames it over the target; the folder is synced last, as it
 * holds the new name. RemoveInterruptedWrites finds leftovers by the name pattern TemporaryPathFor
 * builds, so the two must change together. The state shared between calls is the temporary-name
 * counter, which is atomic, and the set of injected faults, which a mutex guards.
 */
#include "engine/storage/Files.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// A multiset, so a path armed twice fails two writes.
struct FilesState {
    std::mutex Mutex;
    std::multiset<std::string> InjectedWriteFaults;
};

FilesState& State() {
    static FilesState state;
    return state;
}

// Takes the error as a number instead of reading errno, which building the text could change. A
// result reads like "Cannot read 'a.txt': No such file or directory".
std::string Describe(std::string_view action, const std::string& path, int error, std::string_view note = {}) {
    std::string text = "Cannot ";
    text += action;
    text += " '";
    text += path;
    text += "': ";
    text += std::strerror(error);
    text += note;
    return text;
}

FileResult Failure(std::string text) {
    LogError(text);
    return {false, std::move(text)};
}

FileResult Failure(std::string_view action, const std::string& path, int error, std::string_view note = {}) {
    return Failure(Describe(action, path, error, note));
}

FileResult Success() { return {true, {}}; }

// A bare name such as "save.dat" has no parent, so "." stands for the current folder; an empty
// path could not be opened for syncing.
std::string ParentDirectory(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

constexpr std::string_view TemporaryMark = ".tmp-";

// Unique per process and call, so concurrent writers never share a temporary file.
std::string TemporaryPathFor(const std::string& path) {
    static std::atomic<unsigned long long> counter{0};
    return path + std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Empty text is refused explicitly, because all_of is true for an empty range.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for a name TemporaryPathFor gives the file `target`: "<target>.tmp-<pid>-<count>".
bool IsTemporaryNameFor(std::string_view name, std::string_view target) {
    if (!name.starts_with(target) || !name.substr(target.size()).starts_with(TemporaryMark)) {
        return false;
    }
    const std::string_view numbers = name.substr(target.size() + TemporaryMark.size());
    // "save.dat.tmp-812-3" leaves "812-3", split into "812" and "3". A second dash lands in the
    // last part and fails AllDigits, so a file that merely looks similar is not deleted.
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) && AllDigits(numbers.substr(dash + 1));
}

bool TakeInjectedWriteFault(const std::string& path) {
    FilesState& state = State();
    std::lock_guard lock(state.Mutex);
    const auto found = state.InjectedWriteFaults.find(path);
    if (found == state.InjectedWriteFaults.end()) {
        return false;
    }
    // Erases by iterator, which removes one entry; erasing by key would drop every fault armed for
    // the path.
    state.InjectedWriteFaults.erase(found);
    return true;
}

// Returns 0 or the errno of the first failing step.
int WriteFully(int fd, std::string_view bytes) {
    // One write may take only part of the bytes: if 6 of 10 go out, the loop continues with the
    // other 4. An interrupted call is repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Writes, syncs (when asked) and closes `fd`; returns 0 or the errno of the first failing step.
int WriteSyncClose(int fd, std::string_view bytes, Durability durability) {
    int error = WriteFully(fd, bytes);
    if (error == 0 && durability == Durability::Synced && ::fsync(fd) != 0) {
        error = errno;
    }
    // Closes even after a failure so the descriptor is not leaked, but a close error counts only
    // when nothing failed earlier, which keeps the first cause.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Makes a rename inside the folder durable. Some file systems cannot sync a folder (EINVAL);
// there the rename is as durable as it can be.
int SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // The error is taken before close, which may overwrite errno.
    const int error = (::fsync(fd) == 0 || errno == EINVAL) ? 0 : errno;
    ::close(fd);
    return error;
}

// Reads straight into `bytes`, sized for what the file holds plus one byte: for a regular file a
// read that comes back short is at its end, so a whole file usually takes one call.
int ReadFully(int fd, std::string& bytes, std::size_t expected, bool regular) {
    // A regular file of 100 bytes gets a buffer of 101; a read of 100 is short and ends the loop
    // without a second call. With no size known it starts at 4096 and doubles when full.
    bytes.resize(expected == 0 ? 4096 : expected + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const std::size_t wanted = bytes.size() - filled;
        const ssize_t count = ::read(fd, bytes.data() + filled, wanted);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        filled += static_cast<std::size_t>(count);
        // Other kinds of file may return short reads midway, so for them only a read of zero bytes
        // means the end.
        if (count == 0 || (regular && static_cast<std::size_t>(count) < wanted)) {
            bytes.resize(filled);
            return 0;
        }
    }
}

// A missing file fails without logging, since callers probe for optional files this way.
int OpenToRead(const std::string& path, ReadResult& failed) {
    // On success the caller owns the descriptor and must close it; `failed` is filled only when
    // the result is negative.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        failed = {false, Describe("read", path, error), {}};
        if (error != ENOENT) {
            LogError(failed.Error);
        }
    }
    return fd;
}

} // namespace

const std::string& Files::PersistentDataPath() { return Application::DataFolder(); }

std::string Files::DataFilePath(std::string_view name) {
    return (std::filesystem::path(PersistentDataPath()) / name).string();
}

// True for folders as well as files. A path that cannot be examined, for lack of permission say,
// counts as absent.
bool Files::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

ReadResult Files::ReadAll(const std::string& path) {
    ReadResult failed;
    const int fd = OpenToRead(path, failed);
    if (fd < 0) {
        return failed;
    }
    ReadResult result{true, {}, {}};
    struct stat info {};
    // If fstat fails, the size is taken as unknown and the file is still read to its end.
    const bool known = ::fstat(fd, &info) == 0;
    const std::size_t expected = known && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    // Files that report no size (as /proc's do) may come in pieces, so they are read to the end.
    const int error = ReadFully(fd, result.Bytes, expected, expected != 0 && S_ISREG(info.st_mode));
    ::close(fd);
    if (error != 0) {
        // Failure logs and builds the text; bytes read before the error are discarded.
        return {false, Failure("read", path, error).Error, {}};
    }
    return result;
}

ReadResult Files::ReadStart(const std::string& path, std::size_t count) {
    ReadResult failed;
    const int fd = OpenToRead(path, failed);
    if (fd < 0) {
        return failed;
    }
    // The full `count` is allocated up front, however short the file is.
    ReadResult result{true, {}, std::string(count, '\0')};
    std::size_t filled = 0;
    int error = 0;
    while (filled < count) {
        const ssize_t got = ::read(fd, result.Bytes.data() + filled, count - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the end of the file, which is no error: asking for 16 bytes of a 5-byte file
        // ends here and the result is cut to 5.
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (error != 0) {
        return {false, Failure("read", path, error).Error, {}};
    }
    result.Bytes.resize(filled);
    return result;
}

FileResult Files::WriteAll(const std::string& path, std::string_view bytes, Durability durability) {
    const std::string temporary = TemporaryPathFor(path);
    // O_EXCL refuses a name already in use, so no other file is overwritten. The temporary file
    // shares the target's folder because a rename cannot cross file systems.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure("write", path, errno);
    }
    // Must finish before the rename; otherwise the target's name could point at content that never
    // reached the disk.
    int error = WriteSyncClose(fd, bytes, durability);
    // The fault is used up only if the real write succeeded; after a real error it stays armed for
    // the next attempt.
    const bool injected = error == 0 && TakeInjectedWriteFault(path);
    if (injected) {
        error = EIO;
    }
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failure("write", path, error, injected ? " (injected fault)" : "");
    }
    // The new content is already in place here, so a failure means it may not outlast a power
    // loss, not that the old content is back.
    error = durability == Durability::Synced ? SyncDirectory(ParentDirectory(path)) : 0;
    if (error != 0) {
        return Failure("sync the folder of", path, error);
    }
    return Success();
}

FileResult Files::WriteText(const std::string& path, std::string_view text, Durability durability) {
    return WriteAll(path, text, durability);
}

FileResult Files::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Failure("remove", path, errno);
    }
    return Success();
}

// Must not run while a write of the same path is in progress, since that write's temporary file
// matches the pattern too.
FileResult Files::RemoveInterruptedWrites(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string folder = ParentDirectory(path);
    std::error_code code;
    // Checked first because ListFiles would log a missing folder as a failure.
    if (!std::filesystem::is_directory(folder, code)) {
        return Success(); // nothing was ever written there
    }
    const ListResult files = ListFiles(folder);
    if (!files) {
        return {false, files.Error};
    }
    FileResult result = Success();
    for (const std::string& name : files.Names) {
        if (!IsTemporaryNameFor(name, target.filename().string())) {
            continue;
        }
        FileResult removed = Remove((std::filesystem::path(folder) / name).string());
        // Keeps the first failure but goes on, so one stubborn file does not hold back the others.
        if (!removed && result) {
            result = std::move(removed);
        }
    }
    return result;
}

FileResult Files::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return Failure(Describe("rename", from, errno, " (to '" + to + "')"));
    }
    // The file has already moved by now; an error here does not undo the rename.
    const int error = SyncDirectory(ParentDirectory(to));
    if (error != 0) {
        return Failure("sync the folder of", to, error);
    }
    return Success();
}

FileResult Files::EnsureDirectory(const std::string& path) {
    if (path.empty()) {
        return Failure("create the folder", path, ENOENT);
    }
    std::error_code code;
    std::filesystem::create_directories(path, code);
    if (code) {
        return Failure("create the folder", path, code.value());
    }
    // Makes sure Ok means a folder stands there, not another kind of file with that name.
    if (!std::filesystem::is_directory(path, code)) {
        return Failure("create the folder", path, ENOTDIR);
    }
    return Success();
}

ListResult Files::ListFiles(const std::string& directory) {
    std::error_code code;
    std::filesystem::directory_iterator entries(directory, code);
    ListResult result{true, {}, {}};
    // A failed open sets `code` and skips the loop, and a failed step ends it. Either way the
    // check below returns an error instead of a partial list.
    for (; !code && entries != std::filesystem::directory_iterator(); entries.increment(code)) {
        std::error_code typeCode;
        // An entry whose type cannot be read, such as one deleted meanwhile, is skipped without
        // failing the listing. Links to regular files count.
        if (entries->is_regular_file(typeCode)) {
            result.Names.push_back(entries->path().filename().string());
        }
    }
    if (code) {
        return {false, Failure("list", directory, code.value()).Error, {}};
    }
    // Folder iteration has no defined order, so sorting gives callers a stable one.
    std::sort(result.Names.begin(), result.Names.end());
    return result;
}

// Paths are compared as text: arming "a/b" does not affect a write to "./a/b".
void Files::FailNextWrite(std::string path) {
    FilesState& state = State();
    std::lock_guard lock(state.Mutex);
    state.InjectedWriteFaults.insert(std::move(path));
}

void Files::ClearInjectedFaults() {
    FilesState& state = State();
    std::lock_guard lock(state.Mutex);
    state.InjectedWriteFaults.clear();
}

} // namespace engine
