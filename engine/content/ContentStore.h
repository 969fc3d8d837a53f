#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Template.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class SceneBuilder;

// The program's content: items from the content folder (and added in memory), each loaded once
// and shared, and the scenes. An item's path is its file path below the root without the
// extension, with "/" separators ("Levels/World1/Level1"); the extension picks the loader.
// Several files may share a path when their extensions differ; loads pick the one of the wanted
// type.
class ContentStore {
public:
    // Makes the item of a file, or returns null after logging why it could not.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& filePath, const std::string& itemPath)>;

    static ContentStore& Instance();

    // Indexes the folder and everything below it, replacing the previous folder's index.
    // False (after logging) when it is not a readable folder.
    bool SetRoot(const std::string& folder);
    const std::string& Root() const { return _root; }
    // Extensions include the dot and may have several parts (".mat.json"). Loaders survive
    // Clear(); registering an extension again replaces its loader.
    void RegisterLoader(std::string extension, Loader loader);

    // The cached item, loading it on first use; null when there is none of type T at the path.
    // Missing items are not logged here (callers decide); a file that fails to load logs once.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path);
    // The items of type T in the folder and below, by path in ordinal byte order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);
    std::shared_ptr<Asset> Find(std::string_view path, bool (*matches)(const Asset& item));
    bool Contains(std::string_view path) const;
    // True while an item at the path is being loaded, so a load from within is circular.
    bool IsLoading(std::string_view path) const;

    // Drops cached items nothing else holds; they load again on the next use.
    void ReleaseUnreferenced();
    // How many items are loaded now, for watching that long play does not pile them up.
    std::size_t CachedCount() const;
    // Hook for a platform that wants to reclaim memory after big unloads; nothing to do here.
    void CollectGarbage() {}

    // In-memory items, for tests and tools. They hide files at the same path. Items added with
    // AddItem stay cached, since nothing could make them again.
    void AddItem(std::string path, std::shared_ptr<Asset> item);
    // Built on first load, on an inert root named after the last part of the path.
    void AddTemplate(std::string path, std::function<void(Object& root)> build);
    void AddText(std::string path, std::string text);
    void AddSceneJson(std::string name, std::string text);
    void AddScene(std::string name, std::function<void(SceneBuilder&)> build);
    // Drops the in-memory items at the path, so one made at run time does not outlive its
    // maker; a file at the same path shows again.
    void RemoveItem(std::string_view path);
    // Drops every item at the path, its file too, until the folder is indexed again: a test can
    // show shipped content as missing. Holders keep what they loaded.
    void Forget(std::string_view path);
    // Drops every item, scene and the index (loaders stay).
    void Clear();

    // Scenes go by name: the file name without ".scene.json", anywhere below the root.
    bool HasScene(std::string_view name) const;
    // Inert roots of the scene with fields bound; on failure nullopt and `error` says why.
    std::optional<std::vector<Object*>> BuildScene(std::string_view name, std::string& error);

private:
    ContentStore();

    struct Item {
        std::string Extension;                        // files only
        std::string FilePath;                         // files only
        std::function<std::shared_ptr<Asset>()> Make; // in-memory sources
        std::shared_ptr<Asset> Cached;
        bool Pinned = false;
        bool Failed = false;
        bool Loading = false;
    };
    struct SceneSource {
        std::string FilePath;
        std::string DisplayName;
        std::string Json;
        std::function<void(SceneBuilder&)> Build;
    };

    void Index();
    void AddFile(const std::string& relative, const std::string& folder, std::size_t longestExtension);
    void AddInMemory(std::string path, Item item);
    std::shared_ptr<Asset> LoadItem(const std::string& path, std::size_t index);
    std::vector<std::string> PathsBelow(std::string_view folder) const;
    // Lists again every path holding a loaded item that may be released, after the index lost paths.
    void ListReleasable();

    using ItemIndex = std::map<std::string, std::vector<Item>, std::less<>>;

    std::string _root;
    ItemIndex _items;
    // The paths of _items that hold a loaded, unpinned item, in the index's order (the keys view
    // the index's own), so that a release costs by what is loaded, not by the whole index.
    std::map<std::string_view, ItemIndex::iterator> _releasable;
    std::map<std::string, SceneSource, std::less<>> _scenes;
    std::unordered_map<std::string, Loader> _loaders;
};

template <class T>
std::shared_ptr<T> ContentStore::Load(std::string_view path) {
    static_assert(std::is_base_of_v<Asset, T>, "content items derive from Asset");
    return std::dynamic_pointer_cast<T>(
        Find(path, [](const Asset& item) { return dynamic_cast<const T*>(&item) != nullptr; }));
}

template <class T>
std::vector<std::shared_ptr<T>> ContentStore::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> items;
    for (const std::string& path : PathsBelow(folder)) {
        if (std::shared_ptr<T> item = Load<T>(path)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace engine
