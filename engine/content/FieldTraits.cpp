/*
 * Reads JSON values into plain fields: numbers, booleans, strings, vectors, rectangles, rotations
 * and colours. The helpers in detail check kind, length and range first and answer with an empty
 * optional or false, so a Bind assigns its field in one step once the whole value has passed.
 * ReadSigned, ReadUnsigned and ReadNumber log their own refusals. ReadFloats stays silent, which
 * lets the Quaternion and Colour binds try one form after another and log once at the end.
 */
#include "engine/content/FieldTraits.h"

#include <cmath>

namespace engine {
namespace detail {
namespace {

// Whole floats are accepted as integers, since other writers may store 5 as 5.0.
bool WholeNumber(const nlohmann::json& json, double& out) {
    if (!json.is_number_float()) {
        return false;
    }
    out = json.get<double>();
    // 5.0 passes and 5.5 does not. Infinity equals its own truncation, so isfinite has to turn it
    // away. The output is already written here, so it counts only when the result is true.
    return std::isfinite(out) && std::trunc(out) == out;
}

// Whether a whole double is above an integer type's largest value. That value plus one is a
// power of two and exact as a double, while the value itself rounds up to it for 64-bit types.
bool AboveMax(double whole, double max) { return whole >= max + 1.0; }

bool ReportOutOfRange(BindContext& context, const nlohmann::json& json) {
    context.Error(json.dump() + " is out of range");
    return false;
}

} // namespace

std::optional<std::int64_t> ReadSigned(const nlohmann::json& json, BindContext& context, std::int64_t min,
                                       std::int64_t max) {
    double whole = 0;
    // Tested before is_number_integer, which is true for unsigned values as well: read as a signed
    // 64-bit value, 18446744073709551615 would become -1.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(max)) {
            ReportOutOfRange(context, json);
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < min || value > max) {
            ReportOutOfRange(context, json);
            return std::nullopt;
        }
        return value;
    }
    if (WholeNumber(json, whole)) {
        // For an 8-bit field, 127.0 passes and 128.0 is refused, since 128 >= 127 + 1. The lower
        // limit of a signed type is a negative power of two and exact as a double, so a plain
        // comparison is enough there. Both checks must come before the cast, which is undefined
        // for a value the integer cannot hold.
        if (whole < static_cast<double>(min) || AboveMax(whole, static_cast<double>(max))) {
            ReportOutOfRange(context, json);
            return std::nullopt;
        }
        return static_cast<std::int64_t>(whole);
    }
    context.Mismatch("an integer", json);
    return std::nullopt;
}

std::optional<std::uint64_t> ReadUnsigned(const nlohmann::json& json, BindContext& context, std::uint64_t max) {
    double whole = 0;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > max) {
            ReportOutOfRange(context, json);
            return std::nullopt;
        }
        return value;
    }
    if (json.is_number_integer()) {
        ReportOutOfRange(context, json); // only negative integers are stored signed
        return std::nullopt;
    }
    if (WholeNumber(json, whole)) {
        // For 64 bits the maximum converts to 2^64 and adding 1.0 leaves it there, so 2^64 itself
        // is refused. -0.0 is not below zero and reads as 0.
        if (whole < 0 || AboveMax(whole, static_cast<double>(max))) {
            ReportOutOfRange(context, json);
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(whole);
    }
    context.Mismatch("a non-negative integer", json);
    return std::nullopt;
}

std::optional<double> ReadNumber(const nlohmann::json& json, BindContext& context) {
    if (!json.is_number()) {
        context.Mismatch("a number", json);
        return std::nullopt;
    }
    // Integers convert too, so 5 reads as 5.0; beyond 2^53 they may be rounded.
    return json.get<double>();
}

bool ReadFloats(const nlohmann::json& json, float* out, std::size_t count) {
    // The exact length lets callers tell forms apart, such as three or four colour channels.
    if (!json.is_array() || json.size() != count) {
        return false;
    }
    // A separate pass before any write, so [1, "a", 3] fails with the output untouched.
    for (std::size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) {
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = json[i].get<float>();
    }
    return true;
}

// Logs and nothing more: the array bind carries on with the shorter length, so five values for
// three elements bind the first three.
void WarnLength(BindContext& context, std::size_t expected, std::size_t got) {
    context.Warning("expected " + std::to_string(expected) + " values, got " + std::to_string(got) +
                    "; binding what fits");
}

} // namespace detail

bool FieldTraits<bool>::Bind(bool& value, const nlohmann::json& json, BindContext& context) {
    // Numbers are refused, so 0 and 1 do not stand for false and true.
    if (!json.is_boolean()) {
        return context.Mismatch("true or false", json);
    }
    value = json.get<bool>();
    return true;
}

bool FieldTraits<std::string>::Bind(std::string& value, const nlohmann::json& json, BindContext& context) {
    if (!json.is_string()) {
        return context.Mismatch("a string", json);
    }
    // get_ref throws on another kind, so the string check has to come first.
    value = json.get_ref<const std::string&>();
    return true;
}

bool FieldTraits<Vector2>::Bind(Vector2& value, const nlohmann::json& json, BindContext& context) {
    float read[2];
    if (!detail::ReadFloats(json, read, 2)) {
        return context.Mismatch("[x, y]", json);
    }
    value = Vector2(read[0], read[1]);
    return true;
}

bool FieldTraits<Vector3>::Bind(Vector3& value, const nlohmann::json& json, BindContext& context) {
    float read[3];
    if (!detail::ReadFloats(json, read, 3)) {
        return context.Mismatch("[x, y, z]", json);
    }
    value = Vector3(read[0], read[1], read[2]);
    return true;
}

bool FieldTraits<Vector4>::Bind(Vector4& value, const nlohmann::json& json, BindContext& context) {
    float read[4];
    if (!detail::ReadFloats(json, read, 4)) {
        return context.Mismatch("[x, y, z, w]", json);
    }
    value = Vector4(read[0], read[1], read[2], read[3]);
    return true;
}

bool FieldTraits<Rect>::Bind(Rect& value, const nlohmann::json& json, BindContext& context) {
    float read[4];
    if (!detail::ReadFloats(json, read, 4)) {
        return context.Mismatch("[x, y, width, height]", json);
    }
    value = Rect{read[0], read[1], read[2], read[3]};
    return true;
}

bool FieldTraits<Quaternion>::Bind(Quaternion& value, const nlohmann::json& json, BindContext& context) {
    float read[4];
    // Three bare numbers are Euler angles; a bare array of four matches neither form and ends as a
    // mismatch.
    if (detail::ReadFloats(json, read, 3)) {
        value = Quaternion::Euler(read[0], read[1], read[2]);
        return true;
    }
    // Only an object with a single member is searched. Other values take end(), so one test below
    // covers a wrong kind, an extra member and a missing key.
    const auto q = json.is_object() && json.size() == 1 ? json.find("q") : json.end();
    if (q != json.end() && detail::ReadFloats(*q, read, 4)) {
        value = Quaternion(read[0], read[1], read[2], read[3]);
        return true;
    }
    return context.Mismatch("Euler angles [x, y, z] or {\"q\": [x, y, z, w]}", json);
}

bool FieldTraits<Colour>::Bind(Colour& value, const nlohmann::json& json, BindContext& context) {
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        const std::optional<Colour> parsed = Colour::Parse(text);
        if (!parsed) {
            context.Error("'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
            return false;
        }
        value = *parsed;
        return true;
    }
    // Alpha starts at 1 and the three-number read leaves it alone, so [1, 0, 0] becomes opaque
    // red. [1, 0, 0, 0.5] fails the first read by its length and the second fills all four
    // channels.
    float read[4] = {0, 0, 0, 1};
    if (detail::ReadFloats(json, read, 3) || detail::ReadFloats(json, read, 4)) {
        value = Colour(read[0], read[1], read[2], read[3]);
        return true;
    }
    return context.Mismatch("[r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"", json);
}

} // namespace engine
