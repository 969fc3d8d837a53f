/*
 * Assembles a headless engine for a test, steps it on demand and takes it down again. The
 * constructor sets up the data folder, preferences, types and systems before Init. After that,
 * LoadScene and the Run methods move the engine on through RunFrame, so frames pass only when a
 * test asks. Teardown may be called early; the destructor calls it too, then removes the temporary
 * folder.
 */
#include "engine/test/Harness.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/modules/EngineModules.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace engine::test {
namespace {

std::string MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X characters in place, so pattern then holds the
    // real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary data folder");
    }
    return pattern;
}

} // namespace

EngineConfig Harness::TestConfig() {
    EngineConfig config;
    config.Headless = true;
    config.Seed = 1;
    config.UtcStart = DateTimeUtc::FromCivil(2024, 1, 1);
    config.SceneLatency = 1;
    config.Rethrow = true;
    return config;
}

Harness::Harness(EngineConfig config) : _engine(std::make_unique<Engine>()) {
    Logger::Instance().SetMinimumConsoleLevel(LogLevel::Warning);
    // _dataFolder is set only for a folder made here. A folder named by the caller leaves it
    // empty, and the destructor then deletes nothing.
    if (config.DataFolder.empty()) {
        _dataFolder = MakeTemporaryFolder();
        config.DataFolder = _dataFolder;
    }
    Files::EnsureDirectory(config.DataFolder);
    Preferences::UseMemory();
    RegisterEngineTypes();
    InstallEngineSystems(*_engine);
    if (!_engine->Init(std::move(config))) {
        throw std::runtime_error("the test engine could not start");
    }
}

Harness::~Harness() {
    Teardown();
    if (!_dataFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

Ref<Object> Harness::Build(std::string name, const std::function<void(Object& root)>& builder) {
    Object* root = GetWorld().CreateInert(std::move(name));
    builder(*root);
    GetWorld().MakeLive(*root, "");
    return Ref<Object>(root);
}

AsyncOp<Scene> Harness::LoadScene(std::string_view name) {
    AsyncOp<Scene> load = SceneManager::Instance().LoadSceneAdditive(name);
    // After 100 frames the load is returned even if unfinished, so callers should check it.
    for (int frame = 0; frame < 100 && !load.IsDone(); ++frame) {
        _engine->RunFrame();
    }
    return load;
}

void Harness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        _engine->RunFrame();
    }
}

// Checks before each frame and once after the last: with maxFrames 3 the predicate is asked up to
// 4 times, and with 0 once, without running a frame.
bool Harness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) {
            return true;
        }
        _engine->RunFrame();
    }
    return predicate();
}

void Harness::RunSeconds(double seconds) {
    // The small margin absorbs rounding. Ten steps of 0.1 add up to just under 1, which would
    // otherwise cost an extra frame.
    const double end = Time::Current().Time + seconds - 1e-9;
    while (Time::Current().Time < end) {
        _engine->RunFrame();
    }
}

void Harness::FailSceneLoad(std::string_view name) { SceneManager::Instance().FailSceneLoad(std::string(name)); }

void Harness::SetUtcNow(DateTimeUtc now) { UtcClock::SetFixed(now); }

void Harness::AdvanceUtc(double seconds) { UtcClock::Advance(seconds); }

const std::vector<TraceEntry>& Harness::StartTrace() {
    _trace.clear();
    // The callback holds a plain pointer to this harness, so it must be removed before the harness
    // goes; Teardown does so through StopTrace.
    GetWorld().SetTrace([this](const TraceEntry& entry) { _trace.push_back(entry); });
    return _trace;
}

void Harness::StopTrace() { GetWorld().SetTrace({}); }

void Harness::Teardown() {
    if (_tornDown) {
        return;
    }
    // Set first, so that the destructor's call after an early Teardown does nothing.
    _tornDown = true;
    StopTrace();
    _engine->Shutdown();
    Preferences::UseMemory();
    Files::ClearInjectedFaults();
}

} // namespace engine::test
