#pragma once

#include "content/ClayCollection.h"
#include "data/CastCollection.h"
#include "data/GameModeData.h"
#include "data/HillCollection.h"
#include "data/PrizeCollection.h"
#include "data/ProgressFlags.h"
#include "data/TutorialCollection.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/storage/Files.h"
#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace squelbo {

class ObstacleCasts;

// All persistent progress, in memory from start-up on: every section is built with its defaults,
// the save file is read over them, and Save writes the whole file again. Callers change a section
// in place and either mark the save dirty or save at once.
//
// Every section follows one codec shape: GetHash() gives its JSON object and
// Decode(section, fileVersion, adding) reads it back, where a null section means the file had
// none (or not an object there) and leaves the defaults standing.
class SaveData final : public engine::Component {
public:
    static constexpr int HillCount = 5;
    static constexpr std::string_view CurrentVersion = "29.10.000";
    static constexpr std::string_view FileName = "hills";
    static constexpr std::string_view SideFileName = "Clay";
    // A save file that cannot be read, or is of another major version, is moved aside under one
    // of these prefixes with a suffix of its own (a time or a version), so no save destroys it.
    static constexpr std::string_view UnreadablePrefix = "hills.unreadable-";
    static constexpr std::string_view OtherVersionPrefix = "hills.version-";

    static SaveData* Instance() { return _instance.Get(); }

    static inline engine::Event<> SaveEvent;
    static inline engine::Event<> LoadEvent;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // Quitting or being sent to the background mid-way must not lose what the run has earned.
    void OnAppPause(bool paused) override;
    void OnAppQuit() override { SaveIfNeeded(); }

    void Save();
    void MarkAsNeedToSave(bool notify);
    void SaveIfNeeded();
    void WipeSave();
    // True when the file was read into the sections.
    bool Load(const std::string& filename, bool adding, const std::string& versionForValidAdd);

    void AddClay(const ClayCollection& clay);
    void AddClayToCollection(const ClayData& clay);
    // Appends the casts that may spawn on the current hill.
    void GetCastsForLevel(ObstacleCasts& casts, bool ignoreLockState, bool allHillsAtOnce) const;

    bool NeedToSave() const { return _needToSave; }

    // Steps of start-up and writing, open for tools and tests.
    void CreateDefaults();
    nlohmann::json GetHash() const;

    static std::string SavePath();

    CastCollection Casts;
    ClayCollection ClayCollected;
    HillCollection Hills;
    PrizeCollection Prizes;
    ProgressFlags Progress;
    TutorialCollection Tutorials;
    GameModeData GameMode;
    bool Loaded = false;
    // Whether a save waits for the disk flush; the write stays atomic either way. A fuzzer writing
    // thousands of throwaway saves a second turns it off.
    engine::Durability WriteDurability = engine::Durability::Synced;

private:
    // Reads a file object of a known version into the sections; false when it must not be used
    // (another major version, or the wrong version for an add).
    bool DecodeHash(const nlohmann::json& file, const std::string& versionText, const engine::Version& version,
                    const std::string& filename, bool adding, const std::string& versionForValidAdd);
    void WriteSideFile() const;
    void KeepUnreadableFile(const std::string& filename, const std::string& reason);
    void KeepOtherVersionFile(const std::string& filename, const engine::Version& version);
    // The name the save file now has in the data folder, or none when it could not be moved.
    std::optional<std::string> MoveSaveFileAside(const std::string& name);

    bool _needToSave = false;
    // A file that must not be lost is still at the save path, so saving would replace it.
    bool _saveFileKeptInPlace = false;

    static inline engine::InstanceSlot<SaveData> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "SaveData created twice"}};
};

} // namespace squelbo
