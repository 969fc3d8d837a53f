/*
 * Keeps one process-wide map of settings behind a mutex, mirrored to a JSON file when one is in
 * use. UseFile and UseMemory choose the backend and replace the contents. Getters look up under
 * the lock and fall back to the caller's default; setters go through Set, which changes the map
 * and writes it out before releasing the lock. The mutex is not recursive, so code holding it must
 * not call the public methods.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/DateTimeUtc.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// The path, the flag and the values change under one lock, so a write cannot pair one file's
// values with another file's path.
struct PreferencesState {
    std::mutex Mutex;
    std::string Path; // empty for the memory backend
    bool WriteBack = true;
    Preferences::Values Values;
};

// Built on first use, so preferences also work during static initialisation.
PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// The pointer leads into the map, so use it only while holding the lock.
const nlohmann::json* Lookup(const Preferences::Values& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

// Unsigned is tested first because is_number_integer is true for unsigned values too:
// 18446744073709551615 read as int64 would become -1 and pass the range check.
std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

// The double with the float's shortest decimal form, so 0.1f is written "0.1" rather than
// "0.10000000149011612" and still reads back as exactly 0.1f.
double ShortestDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

// An unreadable file, invalid JSON and a top level that is no object, such as [1], all give
// nullopt; an empty object is a valid load.
std::optional<Preferences::Values> Load(const std::string& path) {
    const ReadResult read = Files::ReadAll(path);
    if (!read) {
        return std::nullopt;
    }
    std::optional<nlohmann::json> parsed = Json::Parse(read.Bytes);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return parsed->get<Preferences::Values>();
}

// "<path>.unreadable-20240101T000000Z", with "-2", "-3", ... after it when that name is taken.
std::string AsideName(const std::string& path) {
    const CivilTime now = UtcClock::Now().ToCivil();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".unreadable-%04d%02d%02dT%02d%02d%02dZ", now.Year, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    const std::string base = path + stamp;
    std::string aside = base;
    // The stamp counts whole seconds, so two files set aside within one second would otherwise
    // share a name.
    for (int copy = 2; Files::Exists(aside); ++copy) {
        aside = base + "-" + std::to_string(copy);
    }
    return aside;
}

// Moving the file away frees the path, so the next write creates a new file instead of replacing
// the damaged one.
void KeepAside(const std::string& path) {
    const std::string aside = AsideName(path);
    if (Files::Rename(path, aside)) {
        LogError("Preferences file '" + path + "' could not be loaded; kept as '" + aside + "', starting empty");
        return;
    }
    LogError("Preferences file '" + path + "' could not be loaded nor kept aside; starting empty");
}

// Called with the lock held. A failed write is logged by Files; the next change tries again.
FileResult WriteLocked(const PreferencesState& state) {
    // With no file there is nothing to fail, so the memory backend reports success; a file that is
    // not written back reports failure, though the change in memory stands.
    if (state.Path.empty()) {
        return {true, {}};
    }
    if (!state.WriteBack) {
        return {false, "'" + state.Path + "' is not written back"};
    }
    // The whole map goes out each time, so one good write also carries changes that earlier writes
    // failed to save.
    return Files::WriteAll(state.Path, Json::Dump(nlohmann::json(state.Values)));
}

// Replaces a value of any type under the key. The write's result is dropped here; Save is the way
// to learn it.
void Set(std::string_view key, nlohmann::json value) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Values.insert_or_assign(std::string(key), std::move(value));
    WriteLocked(state);
}

} // namespace

void Preferences::UseFile(std::string path, bool writeBack) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Path = std::move(path);
    state.WriteBack = writeBack;
    state.Values.clear();
    if (writeBack) {
        // Done before the early return below, so leftovers go even when the main file does not
        // exist.
        Files::RemoveInterruptedWrites(state.Path);
    }
    // A missing file is an ordinary first start: the store is empty and no error is logged.
    if (!Files::Exists(state.Path)) {
        return;
    }
    if (std::optional<Values> loaded = Load(state.Path)) {
        state.Values = std::move(*loaded);
        return;
    }
    KeepAside(state.Path);
}

// The earlier file stays as last written; the empty path is what keeps later changes off the disk.
void Preferences::UseMemory() {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Path.clear();
    state.WriteBack = true;
    state.Values.clear();
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    const nlohmann::json* value = Lookup(state.Values, key);
    if (value == nullptr || !value->is_string()) {
        return std::string(defaultValue);
    }
    // Copied while the lock is held, as another thread may change the map right after.
    return value->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// A stored 5.0 gives the default, unlike Json::GetInt, which accepts whole floats.
int Preferences::GetInt(std::string_view key, int defaultValue) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    const nlohmann::json* value = Lookup(state.Values, key);
    return value == nullptr ? defaultValue : AsInt(*value).value_or(defaultValue);
}

// Stored as a signed number, but the library's parser makes a non-negative one unsigned when the
// file is loaded, so AsInt has to handle both.
void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    const nlohmann::json* value = Lookup(state.Values, key);
    if (value == nullptr || !value->is_number()) {
        return defaultValue;
    }
    return static_cast<float>(value->get<double>());
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Checked before Set, so a refused value leaves the earlier one in place.
    if (!std::isfinite(value)) {
        LogWarning("Preferences: ignored a non-finite float for '" + std::string(key) + "'");
        return;
    }
    Set(key, ShortestDouble(value));
}

// True for a value of any type, even null, so a getter may still return its default for a key that
// exists.
bool Preferences::Has(std::string_view key) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    return Lookup(state.Values, key) != nullptr;
}

void Preferences::Remove(std::string_view key) {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    const auto found = state.Values.find(key);
    // Removing an absent key causes no write.
    if (found != state.Values.end()) {
        state.Values.erase(found);
        WriteLocked(state);
    }
}

// The file is kept and rewritten as an empty object.
void Preferences::RemoveAll() {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    state.Values.clear();
    WriteLocked(state);
}

FileResult Preferences::Save() {
    PreferencesState& state = State();
    // Held through the write so that concurrent writes land in call order.
    std::lock_guard lock(state.Mutex);
    return WriteLocked(state);
}

// A full copy, so later changes do not show in it and it can be read without the lock.
Preferences::Values Preferences::Snapshot() {
    PreferencesState& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Values;
}

} // namespace engine
