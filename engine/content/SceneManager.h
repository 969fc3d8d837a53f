#pragma once

#include "engine/core/AsyncOp.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Object;

struct Scene {
    std::string Name;
    std::vector<Ref<Object>> Roots;
};

// Loads scenes from the content store into the world. Additive loads finish at the start of a
// later frame: a load asked for in frame N is made live in frame N + latency, in
// ProcessDueLoads, which the engine calls once at the start of each frame after the frame count
// has advanced. Failures complete after the same latency.
class SceneManager {
public:
    static SceneManager& Instance();

    AsyncOp<Scene> LoadSceneAdditive(std::string_view name);
    // Synchronous, for the first scene before frame 1. False after logging when it fails.
    bool LoadSceneNow(std::string_view name);
    // Destroys the scene's roots (deferred, like every destruction).
    void UnloadScene(std::string_view name);
    // Loaded and not unloaded, in load order.
    std::vector<std::string> LoadedScenes() const { return _loaded; }

    void ProcessDueLoads();

    void SetLatency(int frames) { _latency = frames < 0 ? 0 : frames; }
    // For the next additive load only.
    void SetNextLoadLatency(int frames) { _nextLatency = frames < 0 ? 0 : frames; }
    // Test hooks: loads of the name fail as if the scene were broken.
    void FailSceneLoad(std::string name) { _failures.insert(std::move(name)); }
    void ClearFailures() { _failures.clear(); }

    // Teardown: forgets pending loads, loaded scenes, failures and latency settings.
    void Reset();

private:
    SceneManager() = default;

    struct PendingLoad {
        std::string Name;
        int DueFrame = 0;
        AsyncOp<Scene> Op;
    };

    // Builds and makes the scene live; on failure logs one error and fills `error`.
    std::optional<Scene> Load(const std::string& name, std::string& error);

    std::vector<PendingLoad> _pending;
    std::vector<std::string> _loaded;
    std::unordered_set<std::string> _failures;
    int _latency = 1;
    int _nextLatency = -1;
};

} // namespace engine
