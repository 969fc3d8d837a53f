#pragma once

#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Process-wide key-value settings. Values keep their JSON type: a getter that finds another type
// under the key returns its default, so a hand-edited or outdated file cannot crash a reader.
class Preferences {
public:
    using Values = std::map<std::string, nlohmann::json, std::less<>>;

    // Loads the JSON object at `path`, and from then on every change writes it back at once,
    // atomically, so a crash keeps the last change. A file that cannot be loaded is kept aside
    // as "<path>.unreadable-<UTC time>" (never replacing an earlier one) with one logged error,
    // and the store starts empty; the temporary files of writes a crash interrupted are removed.
    // Not `writeBack`: changes stay in memory (a folder that cannot be written, said once
    // elsewhere).
    static void UseFile(std::string path, bool writeBack = true);
    // The default backend: an empty store that nothing writes.
    static void UseMemory();

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    // Only JSON integers within int's range count as ints.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // Integers count as floats too, so a hand-written 1 reads as 1.0.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // NaN and infinities are refused with a warning: JSON cannot hold them.
    static void SetFloat(std::string_view key, float value);

    static bool Has(std::string_view key);
    static void Remove(std::string_view key);
    static void RemoveAll();
    // Writes the file again (changes already do); the result says whether that worked.
    static FileResult Save();

    static Values Snapshot();
};

} // namespace engine
