/*
 * Parses each number type through one template: NumberBody trims and screens the text,
 * std::from_chars converts it, and the result counts only if the whole body was used.
 */
#include "engine/text/Parse.h"

#include "engine/text/Strings.h"

#include <charconv>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strips blanks and a leading '+', then insists the rest starts like a number, so that
// "+-1", "nan" and "inf" never reach std::from_chars.
std::optional<std::string_view> NumberBody(std::string_view text) {
    text = TrimView(text);
    const bool plus = text.starts_with('+');
    if (plus) {
        text.remove_prefix(1);
    }
    // After a '+' a '-' is not skipped, so it becomes the first "digit" and "+-1" fails the test
    // below.
    const std::string_view digits = !plus && text.starts_with('-') ? text.substr(1) : text;
    // A leading '.' passes for the sake of ".5"; the integer types then fail on it in from_chars.
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) {
        return std::nullopt;
    }
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    const std::optional<std::string_view> body = NumberBody(text);
    if (!body) {
        return std::nullopt;
    }
    const char* const end = body->data() + body->size();
    T value{};
    const auto [ptr, error] = std::from_chars(body->data(), end, value);
    // The pointer check rejects trailing text: "12px" stops at 'p', and "1.5" read as an int stops
    // at '.'.
    if (error != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<float> ParseFloatInvariant(std::string_view text) { return ParseNumber<float>(text); }

std::optional<double> ParseDoubleInvariant(std::string_view text) { return ParseNumber<double>(text); }

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }

std::optional<std::uint64_t> ParseUInt64(std::string_view text) { return ParseNumber<std::uint64_t>(text); }

} // namespace engine
