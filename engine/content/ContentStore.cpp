/*
 * Maps content paths to items that load on first use, and scene names to the sources they are
 * built from. Index walks the root folder and AddFile files what it recognises by extension, while
 * other methods add entries made in memory. Find returns a cached item or runs its loader through
 * LoadItem, and ReleaseUnreferenced drops what only the cache still holds. Loaders and build
 * functions may call back into the store, so the code running them copies what it needs first.
 * _releasable holds iterators into _items and must let go of an entry before it is erased.
 */
#include "engine/content/ContentStore.h"

#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/RefTarget.h"
#include "engine/core/World.h"
#include "engine/storage/Files.h"
#include "engine/text/Strings.h"

#include <nlohmann/json.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

namespace engine {
namespace {

constexpr std::string_view SceneExtension = ".scene.json";
constexpr std::string_view TemplateExtension = ".template.json";

// Gives "C" for both "A/B/C" and "C". The result is a view into the argument and must not outlive
// it.
std::string_view LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Paths are written "A/B/C"; a stray slash at either end or a Windows separator still finds it.
std::string Normalized(std::string_view path) {
    // For example "\A\B/" becomes "/A/B/" and then "A/B". A path of nothing but slashes becomes
    // empty, and doubled slashes in the middle stay.
    std::string normal(path);
    std::replace(normal.begin(), normal.end(), '\\', '/');
    const auto first = normal.find_first_not_of('/');
    if (first == std::string::npos) {
        return {};
    }
    normal.erase(0, first);
    normal.erase(normal.find_last_not_of('/') + 1);
    return normal;
}

// Lets lookups with an already normal path, the usual case, go without a string copy. It has to
// cover everything Normalized changes, or such paths would miss their entry.
bool NeedsNormalizing(std::string_view path) {
    return !path.empty() && (path.front() == '/' || path.back() == '/' || path.find('\\') != std::string_view::npos);
}

std::optional<std::string> ReadText(const std::string& filePath, std::string_view displayName) {
    ReadResult read = Files::ReadAll(filePath);
    if (!read) {
        // Files logs every failure except a missing file.
        if (!Files::Exists(filePath)) {
            LogError("Content file '" + std::string(displayName) + "' couldn't be read: " + read.Error);
        }
        return std::nullopt;
    }
    return std::move(read.Bytes);
}

// Null when the file can't be read, doesn't parse or yields no root; LoadItem then marks the item
// as failed.
std::shared_ptr<Asset> LoadTemplate(const std::string& filePath, const std::string& itemPath) {
    const std::string displayName = itemPath + std::string(TemplateExtension);
    const std::optional<std::string> text = ReadText(filePath, displayName);
    if (!text) {
        return nullptr;
    }
    std::string error;
    const std::optional<nlohmann::json> file = SceneFile::Parse(*text, displayName, error);
    if (!file) {
        LogError(error);
        return nullptr;
    }
    Object* root = SceneFile::InstantiateTemplate(*file, displayName);
    return root == nullptr ? nullptr : std::make_shared<Template>(itemPath, root);
}

std::shared_ptr<Asset> LoadText(const std::string& filePath, const std::string& itemPath) {
    std::optional<std::string> text = ReadText(filePath, itemPath);
    return text ? std::make_shared<TextAsset>(itemPath, std::move(*text)) : nullptr;
}

// Reserves the full length so the path takes at most one allocation. No separator is added, so the
// folder must already end in "/".
std::string JoinedPath(std::string_view folder, std::string_view relative) {
    std::string path;
    path.reserve(folder.size() + relative.size());
    path += folder;
    path += relative;
    return path;
}

// Declared ahead because ListEntry and ListFiles call each other, once per folder level.
void ListFiles(std::string& filePath, std::string& relative, std::vector<std::string>& files, std::string& error);

// One entry of the folder that `filePath` and `relative` name up to their lengths.
void ListEntry(const dirent64& entry, std::string& filePath, std::string& relative, std::vector<std::string>& files,
               std::string& error) {
    const std::string_view name = entry.d_name;
    // Following these two would walk the same folder, or its parent, without end.
    if (name == "." || name == "..") {
        return;
    }
    // Both buffers grow here and are cut back by the caller. With "/c/" and "" an entry "a" gives
    // "/c/a" and "a"; inside that folder "b.txt" gives "/c/a/b.txt" and "a/b.txt".
    filePath += name;
    if (!relative.empty()) {
        relative += '/';
    }
    relative += name;
    unsigned char type = entry.d_type;
    // Some file systems don't report a type, and a link has to be judged by its target, which stat
    // follows to. A link to a folder turns into DT_UNKNOWN and is dropped, so links can't form a
    // loop.
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat status {};
        const bool link = type == DT_LNK;
        // A link whose target is gone ends here and is skipped without ending the walk.
        if (stat(filePath.c_str(), &status) != 0) {
            return;
        }
        type = S_ISREG(status.st_mode) ? DT_REG : (S_ISDIR(status.st_mode) && !link ? DT_DIR : DT_UNKNOWN);
    }
    if (type == DT_DIR) {
        ListFiles(filePath, relative, files, error);
    } else if (type == DT_REG) {
        files.push_back(relative);
    }
}

// Every regular file below the folder `filePath` names, as its path below the root. Read straight
// from the directory entries, whose types come with them, a buffer of them a call, because a start
// indexes thousands of files; links to files count, links to folders are not followed, and folders
// that may not be read are skipped. The first other failure ends the walk and is kept in `error`.
// `filePath` and `relative` are one buffer each for the whole walk, grown and cut back as it goes.
void ListFiles(std::string& filePath, std::string& relative, std::vector<std::string>& files, std::string& error) {
    const int folder = ::open(filePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (errno != EACCES) {
            error = std::strerror(errno);
        }
        return;
    }
    // The slash stays in the buffer after the return; Index relies on it when it joins this folder
    // with the relative paths.
    if (filePath.empty() || filePath.back() != '/') {
        filePath += '/';
    }
    const std::size_t folderLength = filePath.size();
    const std::size_t relativeLength = relative.size();
    // Each level of the walk has its own, since a subfolder is listed in the middle of its parent.
    alignas(dirent64) char entries[8 << 10];
    // An error set in a subfolder stops this loop too, so the walk ends on all levels while each
    // one still closes its descriptor.
    while (error.empty()) {
        // Returns the number of bytes filled, 0 at the end of the folder and -1 on failure.
        const ssize_t filled = ::getdents64(folder, entries, sizeof(entries));
        if (filled <= 0) {
            if (filled < 0) {
                error = std::strerror(errno);
            }
            break;
        }
        for (ssize_t at = 0; at < filled && error.empty();) {
            const auto& entry = *reinterpret_cast<const dirent64*>(entries + at);
            // Records differ in length, so the step comes from the record itself.
            at += entry.d_reclen;
            ListEntry(entry, filePath, relative, files, error);
            // Takes off the entry's name, and for a subfolder also the slash it added, so "/c/a/"
            // is "/c/" again for the next entry.
            filePath.resize(folderLength);
            relative.resize(relativeLength);
        }
    }
    ::close(folder);
    filePath.resize(folderLength);
    relative.resize(relativeLength);
}

} // namespace

ContentStore& ContentStore::Instance() {
    static ContentStore store;
    return store;
}

ContentStore::ContentStore() {
    // Cached templates read their handles when the store goes; made first, the table outlives it.
    RefTable::Instance();
    // Extensions are kept in lower case with their leading dot, since AddFile compares them with
    // the lowered end of a file's path.
    _loaders.emplace(TemplateExtension, LoadTemplate);
    _loaders.emplace(".txt", LoadText);
    _loaders.emplace(".csv", LoadText);
}

// Replaces everything that came from files and keeps what was added in memory. Items with an empty
// FilePath are the ones made in memory.
bool ContentStore::SetRoot(const std::string& folder) {
    // Cleared before _items is touched, because its entries hold iterators to nodes that may be
    // erased below; ListReleasable rebuilds it from what is left.
    _releasable.clear();
    for (auto& [path, items] : _items) {
        std::erase_if(items, [](const Item& item) { return !item.FilePath.empty(); });
    }
    std::erase_if(_items, [](const auto& entry) { return entry.second.empty(); });
    ListReleasable();
    std::erase_if(_scenes, [](const auto& entry) { return !entry.second.FilePath.empty(); });
    // Emptied before the check, so after a failure the store has no root and RegisterLoader won't
    // index the old folder again.
    _root.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        LogError("Content folder '" + folder + "' is not a folder");
        return false;
    }
    _root = folder;
    Index();
    return true;
}

// A loader registered for a known extension replaces the earlier one, but items already cached
// stay as they are.
void ContentStore::RegisterLoader(std::string extension, Loader loader) {
    _loaders[ToLowerAscii(extension)] = std::move(loader);
    if (!_root.empty()) {
        Index(); // files of the new kind were skipped so far
    }
}

void ContentStore::Index() {
    std::vector<std::string> files;
    std::string error;
    std::string folder = _root;
    std::string relative;
    ListFiles(folder, relative, files, error);
    // A partial listing is still used: the files found before the failure are added below.
    if (!error.empty()) {
        LogError("Content folder '" + _root + "' couldn't be read fully: " + error);
    }
    // Sorted, so which of two same-named scenes wins does not depend on the file system.
    std::sort(files.begin(), files.end());
    // With the built-in loaders this is 14, the length of ".template.json"; ".scene.json" has 11.
    std::size_t longest = SceneExtension.size();
    for (const auto& [extension, loader] : _loaders) {
        longest = std::max(longest, extension.size());
    }
    // A file's path is the folder's (ending in "/") followed by its path below the root.
    for (const std::string& file : files) {
        AddFile(file, folder, longest);
    }
}

// Safe to repeat for the same file: a scene or item that already has this file path is left alone,
// which lets RegisterLoader index the whole folder again.
void ContentStore::AddFile(const std::string& relative, const std::string& folder, std::size_t longestExtension) {
    // Only the end of the path can be an extension, so only the end is lowered.
    const std::string_view ending = std::string_view(relative).substr(relative.size() - std::min(relative.size(), longestExtension));
    const std::string lower = ToLowerAscii(ending);
    // Scenes are tested before the loaders, so a loader for ".json" doesn't take them.
    // "levels/Cave.Scene.json" becomes the scene "Cave": its folder is not part of the name.
    if (std::string_view(lower).ends_with(SceneExtension) && relative.size() > SceneExtension.size()) {
        const std::string name(LastPart(std::string_view(relative).substr(0, relative.size() - SceneExtension.size())));
        const std::string filePath = JoinedPath(folder, relative);
        // An existing entry is kept, including a scene added in memory under the same name. The
        // path comparison keeps a repeated index from warning about the file itself.
        const auto [at, added] = _scenes.try_emplace(name, SceneSource{filePath, relative, {}, {}});
        if (!added && at->second.FilePath != filePath) {
            LogWarning("Scene '" + name + "' is in both '" + at->second.DisplayName + "' and '" + relative +
                       "'; using the first");
        }
        return;
    }
    const std::string* extension = nullptr;
    // The longest matching extension wins. With loaders for ".json" and ".template.json",
    // "Hero.template.json" becomes the item "Hero" and not "Hero.template".
    for (const auto& [known, loader] : _loaders) {
        if (relative.size() > known.size() && std::string_view(lower).ends_with(known) &&
            (extension == nullptr || known.size() > extension->size())) {
            extension = &known;
        }
    }
    if (extension == nullptr) {
        return;
    }
    std::string filePath = JoinedPath(folder, relative);
    const std::string_view path = std::string_view(relative).substr(0, relative.size() - extension->size());
    // Files come sorted, so their paths mostly arrive in order and go in at the end.
    const bool last = _items.empty() || std::prev(_items.end())->first < path;
    // A path greater than the last key can't be present yet, so the hinted insert always makes a
    // new entry. Otherwise the entry may exist, as when "a.csv" and "a.txt" share the path "a",
    // and the file joins its list.
    auto& items = last ? _items.emplace_hint(_items.end(), std::string(path), std::vector<Item>())->second
                       : _items.try_emplace(std::string(path)).first->second;
    const bool known = std::any_of(items.begin(), items.end(), [&filePath](const Item& item) { return item.FilePath == filePath; });
    if (!known) {
        Item item;
        item.Extension = *extension;
        item.FilePath = std::move(filePath);
        items.push_back(std::move(item));
    }
}

// Returns the first item at the path that `matches` accepts, loading siblings one at a time until
// one fits. Null can mean an unknown path, another type, a failed load or an item still loading.
std::shared_ptr<Asset> ContentStore::Find(std::string_view path, bool (*matches)(const Asset& item)) {
    std::string normal;
    if (NeedsNormalizing(path)) {
        normal = Normalized(path);
        // The view now points into `normal`, which is declared outside the block so that it lives
        // as long as the lookup.
        path = normal;
    }
    const auto found = _items.find(path);
    if (found == _items.end()) {
        return nullptr;
    }
    // Loaded items first, so asking for one type does not load every sibling of another.
    for (const Item& item : found->second) {
        if (item.Cached != nullptr && matches(*item.Cached)) {
            return item.Cached;
        }
    }
    const std::string key = found->first; // loaders may change the store, so look up again each time
    for (std::size_t index = 0;; ++index) {
        const auto entry = _items.find(key);
        // The size is read again on each turn, since a loader may have removed items or the whole
        // entry.
        if (entry == _items.end() || index >= entry->second.size()) {
            break;
        }
        const Item& item = entry->second[index];
        // Failed items are not tried again, so a broken file logs once and not on each request.
        // Skipping loading ones stops an item that refers to itself from recursing.
        if (item.Cached != nullptr || item.Failed || item.Loading) {
            continue;
        }
        std::shared_ptr<Asset> loaded = LoadItem(key, index);
        // A loaded item of another type stays cached for later requests, and the search goes on.
        if (loaded != nullptr && matches(*loaded)) {
            return loaded;
        }
    }
    return nullptr;
}

// The path must be a key of _items and the index within its list; Find checks both just before the
// call.
std::shared_ptr<Asset> ContentStore::LoadItem(const std::string& path, std::size_t index) {
    Item& item = _items.find(path)->second[index];
    // Set before the loader runs, so that nested calls to Find and IsLoading can see it.
    item.Loading = true;
    // Copies: the loader may load other items, which can change the store under us.
    const std::function<std::shared_ptr<Asset>()> make = item.Make;
    const std::string filePath = item.FilePath;
    const auto loader = _loaders.find(item.Extension);
    std::shared_ptr<Asset> loaded;
    try {
        // Items made in memory carry a function or are cached from the start; those from files go
        // by their extension.
        if (make) {
            loaded = make();
        } else if (loader != _loaders.end()) {
            // Copied because the loader might register another one for its own extension, which
            // would replace the function while it runs.
            const Loader load = loader->second;
            loaded = load(filePath, path);
        }
    } catch (const std::exception& failure) {
        LogError("Content item '" + path + "' couldn't be loaded: " + failure.what());
        loaded = nullptr;
    }
    const auto entry = _items.find(path);
    if (entry == _items.end() || index >= entry->second.size() || entry->second[index].FilePath != filePath) {
        return loaded; // the store was cleared or changed meanwhile
    }
    Item& after = entry->second[index];
    after.Loading = false;
    after.Failed = loaded == nullptr;
    after.Cached = loaded;
    // Pinned items are never released and so stay off the list. The path may be listed already
    // through a sibling, in which case try_emplace changes nothing.
    if (loaded != nullptr && !after.Pinned) {
        _releasable.try_emplace(entry->first, entry);
    }
    return loaded;
}

bool ContentStore::Contains(std::string_view path) const {
    // The temporary string lives until the end of the full expression, so the view into it holds
    // during the search. True says only that the path is known, not that its item loads.
    return _items.find(NeedsNormalizing(path) ? std::string_view(Normalized(path)) : path) != _items.end();
}

bool ContentStore::IsLoading(std::string_view path) const {
    const auto found = _items.find(NeedsNormalizing(path) ? std::string_view(Normalized(path)) : path);
    return found != _items.end() &&
           std::any_of(found->second.begin(), found->second.end(), [](const Item& item) { return item.Loading; });
}

std::vector<std::string> ContentStore::PathsBelow(std::string_view folder) const {
    // The added slash keeps "A" from matching "AB/C". An empty folder gives an empty prefix and so
    // every path.
    std::string prefix = Normalized(folder);
    if (!prefix.empty()) {
        prefix += '/';
    }
    std::vector<std::string> paths;
    // Keys are ordered, so those sharing the prefix lie together from the lower bound on, and the
    // first that differs ends the search.
    for (auto it = _items.lower_bound(prefix); it != _items.end() && StartsWith(it->first, prefix); ++it) {
        paths.push_back(it->first);
    }
    return paths;
}

std::size_t ContentStore::CachedCount() const {
    std::size_t count = 0;
    for (const auto& [path, items] : _items) {
        count += static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(), [](const Item& item) { return item.Cached != nullptr; }));
    }
    return count;
}

// Takes as many rounds as items are nested. If only template T holds text X, the first round drops
// T, which brings X down to one owner; the second drops X and the third finds nothing and ends.
void ContentStore::ReleaseUnreferenced() {
    // Repeated, since a released template lets go of the items its fields held.
    for (bool released = true; released;) {
        released = false;
        // Keeps the released items alive until the loop is over, so their destructors don't run
        // while _releasable is being walked.
        std::vector<std::shared_ptr<Asset>> dropped;
        for (auto at = _releasable.begin(); at != _releasable.end();) {
            bool held = false;
            for (Item& item : at->second->second) {
                if (item.Cached == nullptr || item.Pinned) {
                    continue;
                }
                // A count of one means the cache is the only owner. The item stays listed in
                // _items and loads again on the next Find.
                if (item.Cached.use_count() == 1) {
                    dropped.push_back(std::move(item.Cached));
                    item.Cached = nullptr;
                    released = true;
                } else {
                    held = true;
                }
            }
            // An entry leaves the list once none of its items is held from outside; LoadItem puts
            // it back after a new load.
            at = held ? std::next(at) : _releasable.erase(at);
        }
        dropped.clear();
    }
}

void ContentStore::ListReleasable() {
    _releasable.clear();
    for (auto entry = _items.begin(); entry != _items.end(); ++entry) {
        const auto& items = entry->second;
        if (std::any_of(items.begin(), items.end(), [](const Item& item) { return item.Cached != nullptr && !item.Pinned; })) {
            _releasable.emplace(entry->first, entry);
        }
    }
}

// Replaces the earlier in-memory item at the path, whatever its type. Items from files stay, but
// the new one goes in front and is considered before them.
void ContentStore::AddInMemory(std::string path, Item item) {
    path = Normalized(path);
    auto& items = _items[path];
    std::erase_if(items, [](const Item& old) { return old.FilePath.empty(); });
    items.insert(items.begin(), std::move(item));
}

void ContentStore::RemoveItem(std::string_view path) {
    const auto found = _items.find(Normalized(path));
    if (found == _items.end()) {
        return;
    }
    // Only in-memory items go, so a file at the same path is found again afterwards.
    std::erase_if(found->second, [](const Item& item) { return item.FilePath.empty(); });
    if (found->second.empty()) {
        // Must come before the erase below, which ends the node that both the key and the stored
        // iterator refer to.
        _releasable.erase(found->first);
        _items.erase(found);
    }
}

// Unlike RemoveItem this drops items from files too, though a later Index finds those files again.
void ContentStore::Forget(std::string_view path) {
    const auto found = _items.find(Normalized(path));
    if (found != _items.end()) {
        _releasable.erase(found->first);
        _items.erase(found);
    }
}

void ContentStore::AddItem(std::string path, std::shared_ptr<Asset> item) {
    Item added;
    added.Cached = std::move(item);
    // There is no file or function to make the item again, so releasing it would lose it.
    added.Pinned = true;
    AddInMemory(std::move(path), std::move(added));
}

void ContentStore::AddTemplate(std::string path, std::function<void(Object& root)> build) {
    Item added;
    // Runs on the first Find, and again if the template was released in between. The capture makes
    // its own normalized copy, which leaves `path` free to be moved below.
    added.Make = [path = Normalized(path), build = std::move(build)]() -> std::shared_ptr<Asset> {
        Object* root = World::Current().CreateInert(std::string(LastPart(path)));
        build(*root);
        return std::make_shared<Template>(path, root);
    };
    AddInMemory(std::move(path), std::move(added));
}

void ContentStore::AddText(std::string path, std::string text) {
    Item added;
    added.Make = [path = Normalized(path), text = std::move(text)]() -> std::shared_ptr<Asset> {
        // The text is copied and not moved, because the function may have to make the item again
        // after a release.
        return std::make_shared<TextAsset>(path, text);
    };
    AddInMemory(std::move(path), std::move(added));
}

void ContentStore::AddSceneJson(std::string name, std::string text) {
    // Built before `name` is moved from in the next line.
    std::string displayName = name + std::string(SceneExtension);
    // Replaces any scene of that name, also one from a file, and a later Index keeps this one.
    _scenes[std::move(name)] = SceneSource{{}, std::move(displayName), std::move(text), {}};
}

void ContentStore::AddScene(std::string name, std::function<void(SceneBuilder&)> build) {
    _scenes[std::move(name)] = SceneSource{{}, {}, {}, std::move(build)};
}

void ContentStore::Clear() {
    // Moved out first: dropping templates frees objects, which must not see a half-cleared store.
    _releasable.clear();
    auto items = std::move(_items);
    auto scenes = std::move(_scenes);
    // A moved-from container may hold anything valid, so it is emptied explicitly. Loaders are
    // kept.
    _items.clear();
    _scenes.clear();
    _root.clear();
    items.clear();
}

bool ContentStore::HasScene(std::string_view name) const { return _scenes.find(name) != _scenes.end(); }

// A build function comes first, then the file, then the stored JSON text. Nothing is cached, so
// the file is read again for each build and changes to it show up the next time.
std::optional<std::vector<Object*>> ContentStore::BuildScene(std::string_view name, std::string& error) {
    const auto found = _scenes.find(name);
    if (found == _scenes.end()) {
        error = "there is no scene of that name";
        return std::nullopt;
    }
    const SceneSource source = found->second; // building may change the store
    if (source.Build) {
        SceneBuilder builder;
        source.Build(builder);
        return builder.Roots();
    }
    std::string text = source.Json;
    if (!source.FilePath.empty()) {
        ReadResult read = Files::ReadAll(source.FilePath);
        if (!read) {
            error = read.Error;
            return std::nullopt;
        }
        text = std::move(read.Bytes);
    }
    const std::optional<nlohmann::json> file = SceneFile::Parse(text, source.DisplayName, error);
    if (!file) {
        return std::nullopt;
    }
    return SceneFile::BuildScene(*file, source.DisplayName, error);
}

} // namespace engine
