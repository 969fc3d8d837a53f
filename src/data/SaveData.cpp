/*
 * Owns the player's whole progress and moves it between memory and one enciphered JSON file.
 * OnStart builds the defaults, then Load deciphers, parses and checks the file, and DecodeHash
 * lays its sections over those defaults. Changes set a dirty flag through MarkAsNeedToSave, and
 * SaveIfNeeded writes them later, at the latest when the app is paused. A save file that cannot be
 * decoded, or that has another major version, is moved aside first; if that fails, Save refuses to
 * write over it.
 */
#include "data/SaveData.h"

#include "content/ColourDatabase.h"
#include "content/PlayedHill.h"
#include "data/SaveCipher.h"
#include "foundation/BuildDetails.h"

#include "engine/core/Application.h"
#include "engine/core/DateTimeUtc.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace squelbo {
namespace {

constexpr float StartingClay = 5.0f;

// A missing section and one of the wrong type both come back as null, which a section's Decode
// receives in place of its data.
const nlohmann::json* ObjectAt(const nlohmann::json& file, std::string_view key) {
    const nlohmann::json* value = engine::Json::Find(file, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

// Each section reads on its own: one that throws keeps what it had and the others still load.
template <typename Decoder>
void DecodeSection(std::string_view key, Decoder&& decode) {
    // Only exceptions derived from std::exception are held back here; the JSON library's own
    // errors are among them.
    try {
        decode();
    } catch (const std::exception& error) {
        engine::LogError(engine::Format("Save section {0} is malformed and keeps its defaults: {1}", key, error.what()));
    }
}

// Gives the text as written; Load treats a missing version and a version without a text key alike.
std::optional<std::string> VersionText(const nlohmann::json& file) {
    const nlohmann::json* version = engine::Json::Find(file, "version");
    return version != nullptr ? engine::Json::GetString(*version, "key") : std::nullopt;
}

// A crash mid-write leaves a temporary file; none of them holds anything the save or its side
// file does not.
void SweepInterruptedWrites() {
    for (const std::string_view name : {SaveData::FileName, SaveData::SideFileName}) {
        engine::Files::RemoveInterruptedWrites(engine::Files::DataFilePath(name));
    }
}

// "20240101T093005Z": sortable, and free of characters some file systems refuse.
std::string UtcStamp() {
    // The clock is read once, so date and time belong to the same moment.
    const engine::CivilTime now = engine::UtcClock::Now().ToCivil();
    return engine::Format("{0:0000}{1:00}{2:00}T{3:00}{4:00}{5:00}Z", now.Year, now.Month, now.Day, now.Hour,
                          now.Minute, now.Second);
}

// `name`, or the first of name-2, name-3, ... that no file in the data folder has.
std::string FreeDataFileName(const std::string& name) {
    std::string candidate = name;
    // If both name and name-2 exist, the result is name-3, so a file kept earlier is not
    // overwritten.
    for (int counter = 2; engine::Files::Exists(engine::Files::DataFilePath(candidate)); ++counter) {
        candidate = name + "-" + std::to_string(counter);
    }
    return candidate;
}

} // namespace

void SaveData::OnCreate() {
    // Prize records find the hill levels through this instance, so it must be registered before
    // OnStart creates them.
    _instance.Register(*this);
    Loaded = false;
}

void SaveData::OnDestroy() { _instance.Clear(*this); }

void SaveData::OnAppPause(bool paused) {
    if (paused) {
        // A paused app may be ended by the system without another call, so pending changes are
        // written now.
        SaveIfNeeded();
    }
}

void SaveData::OnStart() {
    // Defaults come first because decoding only overwrites what the file holds; a missing or
    // malformed section falls back on them.
    CreateDefaults();
    if (!BuildDetails::DemoBuild()) {
        if (engine::Application::DataFolderWritable()) {
            SweepInterruptedWrites();
        }
        // The result is not needed: after a missing or refused file the defaults simply stand, and
        // LoadEvent is raised all the same.
        Load(SavePath(), false, "");
    }
    Loaded = true;
    LoadEvent.Raise();
}

void SaveData::CreateDefaults() {
    Casts = CastCollection();
    Casts.CreateCollectionData();
    Hills = HillCollection();
    // Hills must exist before the prizes below, because each prize record looks up its hill's
    // level as it is constructed.
    Hills.CreateHillData();
    ClayCollected = ClayCollection(ColourDatabase::NumCollectableColours());
    ClayCollected.AddSingleColour(0, StartingClay);
    Prizes = PrizeCollection();
    Prizes.CreateCollectionData();
    // Constructing this also sets the current hill back to the first one.
    Progress = ProgressFlags();
    Tutorials = TutorialCollection();
    Tutorials.CreateCollectionData();
    GameMode = GameModeData();
}

std::string SaveData::SavePath() { return engine::Files::DataFilePath(FileName); }

void SaveData::Save() {
    // Cleared up front and set again on each failure that should be retried. A demo build or a
    // read-only folder leaves it clear, so SaveIfNeeded does not keep trying there.
    _needToSave = false;
    // A data folder that cannot be written was reported once at start-up: progress stays in memory.
    if (BuildDetails::DemoBuild() || !engine::Application::DataFolderWritable()) {
        return;
    }
    // Set by MoveSaveFileAside when the rename did not work; writing now would destroy the
    // player's only copy.
    if (_saveFileKeptInPlace) {
        engine::LogError("Saving progress refused: the save file that could not be loaded is still in its place and "
                         "would be replaced; progress stays in memory");
        _needToSave = true;
        return;
    }
    const std::string cipher = SaveCipher::Encipher(engine::Json::Dump(GetHash()));
    if (cipher.empty()) {
        engine::LogError("Saving progress failed: the save could not be enciphered");
        _needToSave = true;
        return;
    }
    engine::Files::EnsureDirectory(engine::Files::PersistentDataPath());
    const engine::FileResult written = engine::Files::WriteAll(SavePath(), cipher, WriteDurability);
    if (!written) {
        // The previous file is intact; staying dirty makes the next SaveIfNeeded try again.
        engine::LogError("Saving progress failed: " + written.Error);
        _needToSave = true;
        return;
    }
    // Reached only after a successful write, so the side file does not run ahead of the save.
    WriteSideFile();
}

void SaveData::WriteSideFile() const {
    const std::string amount = engine::FormatCulture(ClayCollected.Amount(0), engine::CurrentCulture());
    // Nothing reads this file back, so it is not worth a disk flush.
    engine::Files::WriteText(engine::Files::DataFilePath(SideFileName), "Saved clay = " + amount + "\n",
                             engine::Durability::Unsynced);
}

// Writes nothing itself. SaveEvent therefore announces that progress has changed, not that a file
// has been stored.
void SaveData::MarkAsNeedToSave(bool notify) {
    _needToSave = true;
    if (notify) {
        SaveEvent.Raise();
    }
}

void SaveData::SaveIfNeeded() {
    if (_needToSave) {
        Save();
    }
}

// Removes the file only: progress in memory stays, and the next Save writes it out again.
void SaveData::WipeSave() { engine::Files::Remove(SavePath()); }

nlohmann::json SaveData::GetHash() const {
    nlohmann::json file = nlohmann::json::object();
    // Nested under "key" because VersionText looks for it there; Load refuses a file without it.
    file["version"] = {{"key", std::string(CurrentVersion)}};
    file["clay"] = ClayCollected.GetHash();
    file["casts"] = Casts.GetHash();
    file["hills"] = Hills.GetHash();
    file["prizes"] = Prizes.GetHash();
    file["meta"] = Progress.GetHash();
    file["tutorials"] = Tutorials.GetHash();
    file["gamemode"] = GameMode.GetHash();
    // DecodeHash does not read this entry; the current hill is restored from the "meta" section.
    file["CurrentHill"] = engine::Json::Number(PlayedHill::CurrentID());
    return file;
}

// Each check comes before any progress is touched, so a false result leaves memory as it was. With
// `adding`, the file is merged into the present progress instead of replacing it.
bool SaveData::Load(const std::string& filename, bool adding, const std::string& versionForValidAdd) {
    // Normal on a first run, so nothing is logged.
    if (!engine::Files::Exists(filename)) {
        return false;
    }
    const engine::ReadResult read = engine::Files::ReadAll(filename);
    if (!read) {
        engine::LogError("Could not read the save file: " + read.Error);
        return false;
    }
    // Damaged bytes can still decipher when the padding happens to fit, so the text is also
    // checked as UTF-8 and as a JSON object.
    const std::optional<std::string> plain = SaveCipher::Decipher(read.Bytes);
    if (!plain) {
        KeepUnreadableFile(filename, "it cannot be deciphered");
        return false;
    }
    const std::optional<nlohmann::json> file =
        engine::Json::IsValidUtf8(*plain) ? engine::Json::Parse(*plain) : std::nullopt;
    if (!file || !file->is_object()) {
        KeepUnreadableFile(filename, "it is not a JSON object");
        return false;
    }
    const std::optional<std::string> versionText = VersionText(*file);
    const std::optional<engine::Version> version = versionText ? engine::Version::Parse(*versionText) : std::nullopt;
    if (!version) {
        KeepUnreadableFile(filename, "it has no version");
        return false;
    }
    return DecodeHash(*file, *versionText, *version, filename, adding, versionForValidAdd);
}

bool SaveData::DecodeHash(const nlohmann::json& file, const std::string& versionText, const engine::Version& version,
                          const std::string& filename, bool adding, const std::string& versionForValidAdd) {
    const engine::Version current = engine::Version::Parse(CurrentVersion).value();
    // Compares the text, so 3.1.0 and 3.1.000 count as different here and log the warning, yet
    // they pass the major version check below and are read.
    if (versionText != CurrentVersion) {
        engine::LogWarning(engine::Format("NOT THE SAME VERSION OF SAVE, {0} instead of {1}", version.ToString(),
                                          current.ToString()));
        // Only the first part decides: if the game is at 3.2, a 3.1 file is read and a 2.9 file is
        // refused.
        if (version.Parts().front() != current.Parts().front()) {
            if (!adding) {
                engine::LogWarning("Losing progress");
                KeepOtherVersionFile(filename, version);
            }
            return false;
        }
        engine::LogWarning("Progress will be maintained");
    }
    // An empty requirement accepts any version with the right major number. Otherwise the file
    // must match it exactly, and a requirement that does not parse refuses the file.
    if (adding && !versionForValidAdd.empty()) {
        const std::optional<engine::Version> required = engine::Version::Parse(versionForValidAdd);
        if (!required || *required != version) {
            engine::LogWarning(engine::Format("Additional data file {0} is wrong version (valid {1}, found {2}) to add progress",
                                              filename, versionForValidAdd, versionText));
            return false;
        }
    }
    // Hills go first because decoding a prize record chooses its next prize from the hill's level.
    DecodeSection("hills", [&] { Hills.Decode(ObjectAt(file, "hills"), version, adding); });
    DecodeSection("clay", [&] { ClayCollected.Decode(ObjectAt(file, "clay"), version, adding); });
    DecodeSection("casts", [&] { Casts.Decode(ObjectAt(file, "casts"), version, adding); });
    DecodeSection("prizes", [&] { Prizes.Decode(ObjectAt(file, "prizes"), version, adding); });
    DecodeSection("meta", [&] { Progress.Decode(ObjectAt(file, "meta"), version, adding); });
    DecodeSection("tutorials", [&] { Tutorials.Decode(ObjectAt(file, "tutorials"), version, adding); });
    DecodeSection("gamemode", [&] { GameMode.Decode(ObjectAt(file, "gamemode")); });
    // Next prizes depend on the hill levels just read.
    DecodeSection("prizes", [&] { Prizes.SetNextPrizes(); });
    // Also true when single sections were malformed; those were logged and skipped.
    return true;
}

void SaveData::KeepUnreadableFile(const std::string& filename, const std::string& reason) {
    // Only the player's own save is moved; any other file, such as one being merged, is reported
    // and stays where it is.
    if (filename != SavePath()) {
        engine::LogError(engine::Format("The save file {0} cannot be read: {1}", filename, reason));
        return;
    }
    if (const std::optional<std::string> kept = MoveSaveFileAside(std::string(UnreadablePrefix) + UtcStamp())) {
        engine::LogError(engine::Format("The save file cannot be read ({0}); it is kept as {1} and the game starts "
                                        "from the defaults",
                                        reason, *kept));
        return;
    }
    // MoveSaveFileAside has set _saveFileKeptInPlace by now, which is what makes Save refuse.
    engine::LogError(engine::Format("The save file cannot be read ({0}) and could not be moved aside, so it stays as "
                                    "{1}; the game starts from the defaults and does not save over it",
                                    reason, FileName));
}

// Another major version cannot be read into this one, but a player who goes back to the build
// that wrote it wants it back.
void SaveData::KeepOtherVersionFile(const std::string& filename, const engine::Version& version) {
    if (filename != SavePath()) {
        return;
    }
    // Major, minor and build, as this game writes them; a longer version could outgrow a file name.
    std::vector<int> parts = version.Parts();
    parts.resize(std::min<std::size_t>(parts.size(), 3));
    const std::string name = std::string(OtherVersionPrefix) + engine::Version(parts).ToString();
    if (const std::optional<std::string> kept = MoveSaveFileAside(name)) {
        engine::LogWarning(engine::Format("The save of version {0} is kept as {1}", version.ToString(), *kept));
        return;
    }
    engine::LogError(engine::Format("The save of version {0} could not be moved aside, so it stays as {1}; the game "
                                    "does not save over it",
                                    version.ToString(), FileName));
}

std::optional<std::string> SaveData::MoveSaveFileAside(const std::string& name) {
    // Chosen before the rename, so the move does not land on a file that was kept earlier.
    const std::string kept = FreeDataFileName(name);
    const std::string keptPath = engine::Files::DataFilePath(kept);
    engine::Files::Rename(SavePath(), keptPath);
    // A rename whose folder sync failed has still moved the file: where it is decides.
    if (engine::Files::Exists(SavePath()) || !engine::Files::Exists(keptPath)) {
        // Blocks Save from here on, since the old file may still be the only copy.
        _saveFileKeptInPlace = true;
        return std::nullopt;
    }
    return kept;
}

// Changes the collected amounts; asking for a write is a separate step through MarkAsNeedToSave.
void SaveData::AddClay(const ClayCollection& clay) { ClayCollected.AddCollection(clay); }

void SaveData::AddClayToCollection(const ClayData& clay) { ClayCollected.AddSingleColour(clay); }

void SaveData::GetCastsForLevel(ObstacleCasts& casts, bool ignoreLockState, bool allHillsAtOnce) const {
    Casts.GetCastsForLevel(casts, ignoreLockState, allHillsAtOnce);
}

} // namespace squelbo
