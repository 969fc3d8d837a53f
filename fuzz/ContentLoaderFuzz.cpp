// Feeds arbitrary bytes through the content reader, as a damaged or hand-edited content file
// would reach it: a JSON object with "roots" is read as a scene, anything else as a template, with
// every engine, game and sample type registered. Whatever comes in, reading must not crash or
// leak; what reads must come alive (a scene loaded, a template cloned) and be destroyed again,
// leaving the world as it was.
#include "app/SampleButton.h"
#include "app/SampleSpinner.h"
#include "foundation/PhysicsLayers.h"

#include "engine/content/ContentStore.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/content/TypeList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/modules/EngineModules.h"
#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

engine::Engine* game = nullptr;
std::filesystem::path dataFolder;
// Every shipped content item, loaded once and kept for the life of the process (like the engine):
// inputs that name one, and the databases that load all of theirs, find it cached instead of
// reading and binding its file again.
const std::vector<std::shared_ptr<engine::Asset>>* shippedContent = nullptr;

void RemoveDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

void StartEngine() {
    engine::TypeList::RegisterAll();
    squelbo::SampleSpinner::Register();
    squelbo::SampleButton::Register();
    engine::Preferences::UseMemory();
    engine::EngineConfig config;
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    dataFolder = std::filesystem::temp_directory_path() / ("squelbo-content-fuzz-" + std::to_string(::getpid()));
    std::atexit(RemoveDataFolder);
    config.DataFolder = dataFolder.string();
    config.LayerNames = squelbo::PhysicsLayers::Names();
    game = new engine::Engine();
    engine::RegisterEngineTypes();
    engine::InstallEngineSystems(*game);
    if (!game->Init(config)) {
        std::abort();
    }
    shippedContent =
        new std::vector<std::shared_ptr<engine::Asset>>(engine::ContentStore::Instance().LoadAll<engine::Asset>(""));
}

// Destroys every live object, including any the input's components made, with full callbacks.
void DestroyLiveObjects(engine::World& world) {
    for (int round = 0; round < 8 && !world.Roots().empty(); ++round) {
        const std::vector<engine::Object*> roots = world.Roots();
        for (engine::Object* root : roots) {
            world.Destroy(root);
        }
        world.RunDestructionPass();
    }
    if (!world.Roots().empty()) {
        std::abort();
    }
    // Scene loads the input's components asked for never run; the next input starts without them.
    engine::SceneManager::Instance().Reset();
}

void LoadScene(const nlohmann::json& file) {
    std::string error;
    const std::optional<std::vector<engine::Object*>> roots =
        engine::SceneFile::BuildScene(file, "Fuzz.scene.json", error);
    if (roots) {
        engine::World::Current().MakeLive(*roots, "Fuzz");
    }
}

void CloneTemplate(const nlohmann::json& file) {
    std::string error;
    engine::Object* root = engine::SceneFile::BuildTemplate(file, "Fuzz.template.json", error);
    if (root == nullptr) {
        return;
    }
    const engine::Template held("Fuzz", root);
    if (!engine::World::Current().Clone(*root)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every malformed input logs; only a crash or a sanitizer report matters here.
    engine::Logger::Instance().SetConsoleEnabled(false);
    StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<nlohmann::json> file = engine::SceneFile::Parse(text, "Fuzz.json", error);
    if (!file) {
        return 0;
    }
    engine::World& world = engine::World::Current();
    const std::size_t objectsBefore = world.ObjectCount();
    if (file->is_object() && file->contains("roots")) {
        LoadScene(*file);
    } else {
        CloneTemplate(*file);
    }
    DestroyLiveObjects(world);
    // Content items the input named were cached; once they are let go, any object left over is
    // one the world lost track of.
    engine::ContentStore::Instance().ReleaseUnreferenced();
    if (world.ObjectCount() != objectsBefore) {
        std::abort();
    }
    return 0;
}
