#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON helpers that never throw, for files a player or a crash may have damaged.
class Json {
public:
    // nullopt for invalid JSON, including invalid UTF-8 inside strings.
    static std::optional<nlohmann::json> Parse(std::string_view text);
    // Compact, without spaces. Invalid UTF-8 in strings is replaced by U+FFFD rather than thrown.
    static std::string Dump(const nlohmann::json& value);
    // Whole values that fit in int64 become integers, so 5.0 is written "5" and reads back as an int.
    static nlohmann::json Number(double value);
    // Strict: rejects overlong forms, surrogates and code points above U+10FFFF.
    static bool IsValidUtf8(std::string_view text);

    // Null when `object` is not an object or has no such key.
    static const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);
    // Each gives nullopt when the key is missing or holds another type.
    static std::optional<std::string> GetString(const nlohmann::json& object, std::string_view key);
    // Accepts a float only when it is whole and in range, as other writers may store 5 as 5.0.
    static std::optional<int64_t> GetInt(const nlohmann::json& object, std::string_view key);
    static std::optional<double> GetDouble(const nlohmann::json& object, std::string_view key);
    static std::optional<bool> GetBool(const nlohmann::json& object, std::string_view key);
};

} // namespace engine
