// Feeds arbitrary bytes through the save loader: the first byte picks whether the rest is the
// raw file (as a damaged disk would leave it) or the plain text inside a well-enciphered file
// (as a hand-edited or outdated save would be). Whatever comes in, loading must not crash, and
// what was loaded must save and load again to the same contents.
#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/PhysicsLayers.h"

#include "engine/content/TypeList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/modules/EngineModules.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

engine::Engine* game = nullptr;
std::filesystem::path dataFolder;
// Whether the sections may differ from their defaults. A load that fails does so before it
// touches any section, so the defaults, the costliest step of an input, are only made again
// after a load that succeeded.
bool sectionsChanged = true;

void RemoveDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

void StartGame() {
    engine::TypeList::RegisterAll();
    squelbo::BuildDetails::SetVariantOverride(std::string());
    engine::EngineConfig config;
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    // Every input is written twice; memory-backed storage keeps the runs fast.
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    dataFolder = base / ("squelbo-fuzz-" + std::to_string(::getpid()));
    std::atexit(RemoveDataFolder);
    config.DataFolder = dataFolder.string();
    config.FirstScene = "Global";
    config.LayerNames = squelbo::PhysicsLayers::Names();
    engine::Files::EnsureDirectory(config.DataFolder);
    game = new engine::Engine();
    engine::RegisterEngineTypes();
    engine::InstallEngineSystems(*game);
    if (!game->Init(config)) {
        std::abort();
    }
    game->Run(3);
    if (squelbo::SaveData::Instance() == nullptr) {
        std::abort();
    }
    // Crash safety has tests of its own; a disk flush per input would cap the run at a few
    // hundred inputs a second.
    squelbo::SaveData::Instance()->WriteDurability = engine::Durability::Unsynced;
}

// The game keeps every file it cannot use aside under a name of its own; over a run of many
// inputs they would fill the folder.
void RemoveKeptFiles() {
    for (const std::string& name : engine::Files::ListFiles(dataFolder.string()).Names) {
        if (name.starts_with(squelbo::SaveData::UnreadablePrefix) ||
            name.starts_with(squelbo::SaveData::OtherVersionPrefix)) {
            engine::Files::Remove((dataFolder / name).string());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Log output would drown the fuzzer's own; only a crash or a sanitizer report matters here.
    engine::Logger::Instance().SetConsoleEnabled(false);
    StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    squelbo::SaveData& save = *squelbo::SaveData::Instance();
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = (data[0] & 1) != 0 ? squelbo::SaveCipher::Encipher(body) : body;
    engine::Files::WriteAll(squelbo::SaveData::SavePath(), file, engine::Durability::Unsynced);

    if (sectionsChanged) {
        save.CreateDefaults();
        sectionsChanged = false;
    }
    const bool read = save.Load(squelbo::SaveData::SavePath(), (data[0] & 2) != 0, "");
    RemoveKeptFiles();
    if (!read) {
        return 0;
    }
    sectionsChanged = true;
    const nlohmann::json loaded = save.GetHash();
    save.Save();
    save.CreateDefaults();
    if (!save.Load(squelbo::SaveData::SavePath(), false, "") || save.GetHash() != loaded) {
        std::abort();
    }
    return 0;
}
