#pragma once

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// A headless engine for tests, assembled with every engine system: fixed clock, seed 1, UTC
// 2024-01-01, latency 1, a temporary data folder of its own, preferences in memory, and
// exceptions from callbacks rethrown so tests fail loudly.
class Harness {
public:
    explicit Harness(EngineConfig config = TestConfig());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    static EngineConfig TestConfig();

    Engine& GetEngine() { return *_engine; }
    World& GetWorld() { return _engine->GetWorld(); }
    const std::string& DataFolder() const { return _dataFolder; }

    // Builds an inert object in code, then makes it live in one creation batch, so fields set
    // by the builder are in place before OnCreate.
    Ref<Object> Build(std::string name, const std::function<void(Object& root)>& builder);

    // Runs frames until the load is done (at most 100 frames).
    AsyncOp<Scene> LoadScene(std::string_view name);
    void RunFrames(int count);
    // True when the predicate held within maxFrames frames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    void RunSeconds(double seconds);
    void SetNextDelta(double seconds) { _engine->SetNextDelta(seconds); }
    int FixedStepsLastFrame() const { return _engine->FixedStepsLastFrame(); }

    void FailSceneLoad(std::string_view name);
    void SetUtcNow(DateTimeUtc now);
    void AdvanceUtc(double seconds);

    // Records every callback from now on: {frame, phase, object, component, callback}.
    const std::vector<TraceEntry>& StartTrace();
    void StopTrace();

    // Destroys everything with full callbacks and resets every registered static.
    void Teardown();

private:
    std::unique_ptr<Engine> _engine;
    std::string _dataFolder;
    std::vector<TraceEntry> _trace;
    bool _tornDown = false;
};

} // namespace engine::test
