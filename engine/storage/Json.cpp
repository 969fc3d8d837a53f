/*
 * Wraps nlohmann::json so that parsing and field lookups report trouble as empty results instead
 * of exceptions. Parse tries JsonReader first and leaves whatever it declines to the library's
 * parser. The typed getters all go through Find and then check the value's type, so a missing key,
 * a non-object and a wrong type look the same to the caller. WholeInt64 serves both directions:
 * Number uses it when building values, GetInt when reading them.
 */
#include "engine/storage/Json.h"

#include "engine/storage/JsonReader.h"

#include <cmath>
#include <exception>
#include <limits>

namespace engine {
namespace {

std::optional<int64_t> WholeInt64(double value) {
    // 2^63 is exact as a double, unlike INT64_MAX, so the bounds are compared without rounding.
    constexpr double Limit = 9223372036854775808.0;
    // The range is checked before the cast because converting an out-of-range double to an integer
    // is undefined. -2^63 passes and 2^63 does not; 3.0 gives 3, while 3.5 gives nullopt.
    if (!std::isfinite(value) || std::trunc(value) != value || value < -Limit || value >= Limit) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence led by `lead` and the allowed range of its second byte, which is where
// overlong forms, surrogates and values above U+10FFFF are ruled out; 0 for an invalid lead.
struct SequenceRule {
    size_t Length;
    unsigned char SecondMin;
    unsigned char SecondMax;
};

// 0xED must be tested before the wider 0xE1 to 0xEF range that contains it, or ED A0 80, the
// surrogate U+D800, would pass. 0xC0 and 0xC1 could only start overlong forms and so fall through
// to the invalid rule.
SequenceRule RuleFor(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

std::optional<nlohmann::json> Json::Parse(std::string_view text) {
    if (std::optional<nlohmann::json> quick = JsonReader::Parse(text)) {
        return quick;
    }
    try {
        // The final false turns off parse exceptions, so malformed text comes back as a discarded
        // value.
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) {
            return std::nullopt;
        }
        return value;
    } catch (const std::exception&) {
        // Only allocation can still throw here, on absurdly large untrusted input.
        return std::nullopt;
    }
}

std::string Json::Dump(const nlohmann::json& value) {
    // Compact output with non-ASCII text left as it is. Invalid UTF-8 in a string becomes U+FFFD;
    // the library's default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Whole values are stored as integers, so 5.0 is written as 5 and not 5.0.
nlohmann::json Json::Number(double value) {
    if (const std::optional<int64_t> whole = WholeInt64(value)) {
        return *whole;
    }
    return value;
}

bool Json::IsValidUtf8(std::string_view text) {
    size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        if (lead < 0x80) {
            ++index;
            continue;
        }
        const SequenceRule rule = RuleFor(lead);
        // Also catches a sequence cut off by the end of the text, which keeps the reads below in
        // bounds.
        if (rule.Length == 0 || text.size() - index < rule.Length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(text[index + 1]);
        if (second < rule.SecondMin || second > rule.SecondMax) {
            return false;
        }
        for (size_t offset = 2; offset < rule.Length; ++offset) {
            if (!IsContinuation(static_cast<unsigned char>(text[index + offset]))) {
                return false;
            }
        }
        index += rule.Length;
    }
    return true;
}

// The pointer refers into `object` and is good only while that lives unchanged. A key holding JSON
// null gives a non-null pointer, which the getters then reject by type.
const nlohmann::json* Json::Find(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> Json::GetString(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get_ref<const std::string&>();
}

std::optional<int64_t> Json::GetInt(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Tested before is_number_integer, which is true for unsigned values too; a number above the
    // int64 maximum would otherwise turn negative.
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(number);
    }
    if (value->is_number_integer()) {
        return value->get<int64_t>();
    }
    if (value->is_number_float()) {
        // Accepts a float such as 3.0 as 3, but refuses 3.5 rather than rounding it.
        return WholeInt64(value->get<double>());
    }
    return std::nullopt;
}

std::optional<double> Json::GetDouble(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    // Integers are accepted too, though beyond 2^53 they may be rounded.
    return value->get<double>();
}

std::optional<bool> Json::GetBool(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

} // namespace engine
