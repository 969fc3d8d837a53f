/*
 * Additive loads are queued as a name, a due frame and an operation handle, and ProcessDueLoads
 * later settles the due ones. It shares Load with the synchronous path, which has no queue or
 * handle. Load takes inert roots from the content store, wraps them in refs, records the name and
 * then makes the roots live. UnloadScene works back from the recorded name to the world's roots
 * for it.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <iterator>

namespace engine {

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

AsyncOp<Scene> SceneManager::LoadSceneAdditive(std::string_view name) {
    // -1 marks the one-shot latency as unset, because 0 is a valid setting. With the frame count
    // at 10 and a latency of 1, the load falls due in frame 11.
    const int latency = _nextLatency >= 0 ? _nextLatency : _latency;
    _nextLatency = -1;
    PendingLoad load{std::string(name), Time::FrameCount() + latency, AsyncOp<Scene>()};
    AsyncOp<Scene> op = load.Op;
    _pending.push_back(std::move(load));
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    std::string error;
    return Load(std::string(name), error).has_value();
}

void SceneManager::ProcessDueLoads() {
    const int frame = Time::FrameCount();
    // Loads asked for by the callbacks of these wait for a later call, whatever their latency.
    std::vector<PendingLoad> queued = std::move(_pending);
    // A moved-from vector has no guaranteed contents, so it is emptied before callbacks can append
    // to it.
    _pending.clear();
    std::vector<PendingLoad> later;
    for (PendingLoad& load : queued) {
        if (load.DueFrame > frame) {
            later.push_back(std::move(load));
            continue;
        }
        std::string error;
        if (std::optional<Scene> scene = Load(load.Name, error)) {
            load.Op.Complete(std::move(*scene));
        } else {
            load.Op.Fail(error);
        }
    }
    // Loads still waiting go ahead of those queued during the loop, which keeps the queue in the
    // order of the requests.
    later.insert(later.end(), std::make_move_iterator(_pending.begin()), std::make_move_iterator(_pending.end()));
    _pending = std::move(later);
}

std::optional<Scene> SceneManager::Load(const std::string& name, std::string& error) {
    std::optional<std::vector<Object*>> roots;
    if (_failures.count(name) != 0) {
        error = "the load was set to fail";
    } else {
        roots = ContentStore::Instance().BuildScene(name, error);
    }
    if (!roots) {
        error = "Scene '" + name + "' couldn't be loaded: " + error;
        LogError(error);
        return std::nullopt;
    }
    Scene scene{name, {}};
    scene.Roots.reserve(roots->size());
    for (Object* root : *roots) {
        scene.Roots.emplace_back(root);
    }
    // A scene loaded twice keeps one entry at its first position, so a single UnloadScene removes
    // the name and a second one only warns.
    if (std::find(_loaded.begin(), _loaded.end(), name) == _loaded.end()) {
        _loaded.push_back(name);
    }
    World::Current().MakeLive(*roots, name);
    return scene;
}

void SceneManager::UnloadScene(std::string_view name) {
    const auto loaded = std::find(_loaded.begin(), _loaded.end(), name);
    if (loaded == _loaded.end()) {
        LogWarning("Scene '" + std::string(name) + "' isn't loaded");
        return;
    }
    _loaded.erase(loaded);
    World& world = World::Current();
    for (Object* root : world.RootsOfScene(name)) {
        // Objects kept across scene changes outlive the scene that made them.
        if (!root->Persistent()) {
            world.Destroy(root);
        }
    }
}

void SceneManager::Reset() {
    _pending.clear();
    _loaded.clear();
    _failures.clear();
    _latency = 1;
    _nextLatency = -1;
}

} // namespace engine
