/*
 * Turns the strings of a stored JSON object into typed values, or into none plus a logged warning.
 * The member getters hand a parser to Read, which finds the key, checks that the value is a
 * string, runs the parser and reports the problem it names. The parsers themselves do not log, so
 * WholeNumber can share one and stay silent. The JSON object is held by reference and must outlive
 * the reader.
 */
#include "foundation/StoredValues.h"

#include "engine/core/DateTimeUtc.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Strings.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace squelbo {
namespace {

// A value read from its text, or what is wrong with the text.
template <class T>
struct Parsed {
    std::optional<T> Value;
    // Used only when Value is empty; a successful parse leaves it blank.
    std::string Problem;
};

template <class T>
Parsed<T> Wrong(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

template <class T>
std::string Outside(T lowest, T highest) {
    return engine::Format("outside {0} to {1}", lowest, highest);
}

// Digits with an optional sign: a whole number, however large.
bool IsIntegerText(std::string_view text) {
    std::string_view digits = engine::TrimView(text);
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), isDigit);
}

Parsed<int> ParseWhole(std::string_view text) {
    if (const std::optional<int> value = engine::ParseInt(text)) {
        return {value, {}};
    }
    // Text of digits alone that did not parse is taken as too large: "3000000000" is reported as
    // outside the int range, "12a" as not a whole number.
    if (IsIntegerText(text)) {
        return Wrong<int>(Outside(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return Wrong<int>("not a whole number");
}

Parsed<std::int64_t> ParseTicks(std::string_view text) {
    const std::optional<std::int64_t> ticks = engine::ParseInt64(text);
    if (!ticks && !IsIntegerText(text)) {
        return Wrong<std::int64_t>("not a whole number");
    }
    // No ticks at this point means digits too large for 64 bits, reported as out of range just
    // like a negative number. Testing that first also keeps the comparisons from reading an empty
    // optional.
    if (!ticks || *ticks < 0 || *ticks > engine::DateTimeUtc::MaxTicks) {
        return Wrong<std::int64_t>(Outside<std::int64_t>(0, engine::DateTimeUtc::MaxTicks));
    }
    return {ticks, {}};
}

Parsed<float> ParseDecimal(std::string_view text) {
    // A comma is a decimal point here, not a thousands separator: "1,5" reads as 1.5 and "1,234"
    // as 1.234.
    const std::string dotted = engine::ReplaceAll(std::string(text), ",", ".");
    if (const std::optional<float> value = engine::ParseFloatInvariant(dotted)) {
        return {value, {}};
    }
    // Tells a number that is too large from text that is no number: "1e39" fits a double but not a
    // float, so it gets the range message.
    if (engine::ParseDoubleInvariant(dotted)) {
        return Wrong<float>("outside the range of a float");
    }
    return Wrong<float>("not a decimal number");
}

Parsed<bool> ParseBool(std::string_view text) {
    const std::string lower = engine::ToLowerAscii(engine::TrimView(text));
    if (lower == "true" || lower == "false") {
        return {lower == "true", {}};
    }
    return Wrong<bool>("not True or False");
}

// Compares the text untrimmed, unlike ParseBool, so "1" with a blank beside it is refused.
Parsed<bool> ParseFlag(std::string_view text) {
    if (text == "1" || text == "0") {
        return {text == "1", {}};
    }
    return Wrong<bool>("not 1 or 0");
}

} // namespace

StoredValues::StoredValues(const nlohmann::json& object, std::string owner, std::string noun)
    : _object(object), _owner(std::move(owner)), _noun(std::move(noun)) {}

// The parser returns a Parsed<T>, whose Problem becomes the warning. Optional silences only a
// missing key: a value that is present but is not a string, or does not parse, warns whatever the
// need.
template <class T, class Parse>
std::optional<T> StoredValues::Read(std::string_view key, Need need, Parse parse) const {
    const nlohmann::json* value = engine::Json::Find(_object, key);
    if (value == nullptr) {
        if (need == Need::Required) {
            Warn(key, nullptr, "missing");
        }
        return std::nullopt;
    }
    if (!value->is_string()) {
        Warn(key, value, "not a string");
        return std::nullopt;
    }
    Parsed<T> parsed = parse(value->get_ref<const std::string&>());
    if (!parsed.Value) {
        Warn(key, value, parsed.Problem);
    }
    return parsed.Value;
}

// A null value stands for a missing key and leaves the stored JSON out of the message.
void StoredValues::Warn(std::string_view key, const nlohmann::json* value, std::string_view problem) const {
    std::string subject = _noun.empty() ? std::string(key) : _noun + " " + std::string(key);
    if (value != nullptr) {
        subject += ' ';
        subject += engine::Json::Dump(*value);
    }
    engine::LogWarning(engine::Format("Ignoring saved {0} of {1}: {2}", subject, _owner, problem));
}

// The parser accepts whatever string it gets, so an empty one counts as a value, not as a problem.
std::optional<std::string> StoredValues::Text(std::string_view key, Need need) const {
    return Read<std::string>(key, need, [](const std::string& text) { return Parsed<std::string>{text, {}}; });
}

std::optional<bool> StoredValues::Bool(std::string_view key, Need need) const {
    return Read<bool>(key, need, ParseBool);
}

std::optional<bool> StoredValues::Flag(std::string_view key, Need need) const {
    return Read<bool>(key, need, ParseFlag);
}

std::optional<int> StoredValues::Int(std::string_view key, Need need) const {
    return Read<int>(key, need, ParseWhole);
}

// Checks the range after the whole-number rule: with 0 to 5, "7" gives "outside 0 to 5". Text that
// ParseWhole refuses keeps that problem, so a number too large for an int is reported with the int
// limits, not the caller's.
std::optional<int> StoredValues::Int(std::string_view key, int lowest, int highest, Need need) const {
    return Read<int>(key, need, [lowest, highest](std::string_view text) {
        Parsed<int> parsed = ParseWhole(text);
        if (parsed.Value && (*parsed.Value < lowest || *parsed.Value > highest)) {
            return Wrong<int>(Outside(lowest, highest));
        }
        return parsed;
    });
}

std::optional<std::int64_t> StoredValues::Ticks(std::string_view key, Need need) const {
    return Read<std::int64_t>(key, need, ParseTicks);
}

std::optional<float> StoredValues::Decimal(std::string_view key, Need need) const {
    return Read<float>(key, need, ParseDecimal);
}

std::optional<int> StoredValues::WholeNumber(std::string_view text) { return ParseWhole(text).Value; }

} // namespace squelbo
