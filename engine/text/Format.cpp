/*
 * Fills "{index}" and "{index:specifier}" placeholders and writes numbers as decimal text.
 * FormatArgs scans the format string, FormatPlaceholder checks the index and FormatOne picks the
 * text by the argument's type; a nullopt from either means that the placeholder is copied as
 * written. Digit patterns such as "0.00" round the shortest decimal text of a number, while "N0"
 * goes to FormatN0 with the current culture. FormatInvariant uses the same shortest digits without
 * any culture.
 */
#include "engine/text/Format.h"

#include "engine/text/Culture.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {

// Room for any integer or the shortest scientific form of any double.
constexpr std::size_t NumberBufferSize = 64;

template <typename T>
std::string ToChars(T value) {
    std::array<char, NumberBufferSize> buffer{};
    const std::to_chars_result result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminator, so the end pointer gives the length.
    return std::string(buffer.data(), result.ptr);
}

// The shortest digits that read back to the value: value = d.ddd × 10^Exponent.
struct ShortestDigits {
    bool Negative = false;
    std::string Digits;
    // The power of ten of the first digit: 1234.5 has Digits "12345" and Exponent 3, and 0.05 has
    // "5" and -2.
    int Exponent = 0;
};

template <typename T>
ShortestDigits FindShortestDigits(T value) {
    std::array<char, NumberBufferSize> buffer{};
    // Without a precision, to_chars gives the fewest digits that read back to the same value. The
    // parsing below needs the 'e' of a finite number; ShortestFixed has dealt with NaN and
    // infinities by then.
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    ShortestDigits shortest;
    shortest.Negative = scientific.starts_with('-');
    scientific.remove_prefix(shortest.Negative ? 1 : 0);
    const std::size_t e = scientific.find('e');
    for (const char c : scientific.substr(0, e)) {
        if (c != '.') {
            shortest.Digits += c;
        }
    }
    std::string_view exponent = scientific.substr(e + 1);
    // to_chars writes "e+10", but from_chars accepts no leading '+'.
    exponent.remove_prefix(exponent.starts_with('+') ? 1 : 0);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), shortest.Exponent);
    return shortest;
}

// Fixed-notation to_chars breaks ties towards the exact value, printing 3e10f as "30000001024";
// placing the shortest scientific digits gives "30000000000".
template <typename T>
std::string ShortestDigitsFixed(T value) {
    const ShortestDigits shortest = FindShortestDigits(value);
    const std::string& digits = shortest.Digits;
    // How many digits stand before the decimal point; zero or less means that the value is below
    // 1.
    const int integerDigits = shortest.Exponent + 1;
    std::string text = shortest.Negative ? "-" : "";
    if (integerDigits <= 0) {
        text += "0.";
        // For 0.05 integerDigits is -1, so one zero goes between "0." and "5".
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        text += digits;
        // For 3e10f the only digit is "3" and integerDigits is 11, so ten zeros follow.
        text.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        // For 1234.5 integerDigits is 4, which splits "12345" into "1234" and "5".
        text += digits.substr(0, static_cast<std::size_t>(integerDigits));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(integerDigits));
    }
    return text;
}

template <typename T>
std::optional<std::string> NonFiniteText(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

template <typename T>
std::string ShortestFixed(T value) {
    // Must come before the digit code, which can only take finite values.
    if (auto text = NonFiniteText(value)) {
        return *text;
    }
    // Also drops the sign of negative zero.
    if (value == 0) {
        return "0";
    }
    return ShortestDigitsFixed(value);
}

// A number as decimal digits, so rounding happens on the digits a reader sees.
struct Decimal {
    bool Negative = false;
    std::string Integer;
    std::string Fraction;

    // Expects fixed notation with '.' and no exponent, which is what PlainText gives for finite
    // numbers.
    static Decimal FromText(std::string_view text) {
        Decimal decimal;
        if (text.starts_with('-')) {
            decimal.Negative = true;
            text.remove_prefix(1);
        }
        const std::size_t point = text.find('.');
        // Without a point the position is npos, and substr then takes the whole text.
        decimal.Integer = std::string(text.substr(0, point));
        if (point != std::string_view::npos) {
            decimal.Fraction = std::string(text.substr(point + 1));
        }
        return decimal;
    }

    // Works on the shortest decimal text, so the double 1.005 rounds to "1.01" at two decimals,
    // although its binary value lies slightly below 1.005.
    void RoundHalfAwayFromZero(std::size_t decimals) {
        if (Fraction.size() <= decimals) {
            Fraction.append(decimals - Fraction.size(), '0');
        } else {
            // The first dropped digit decides alone: from '5' on, the rest is at least half a
            // unit.
            const bool roundUp = Fraction[decimals] >= '5';
            // Cut before Increment, which adds to the last digit still present.
            Fraction.resize(decimals);
            if (roundUp) {
                Increment();
            }
        }
        // Checked after rounding, when -0.04 at one decimal has become zero and should read "0.0"
        // without a sign.
        if (IsZero()) {
            Negative = false;
        }
    }

    std::string ToString(std::size_t minimumIntegerDigits) const {
        std::string text = Negative ? "-" : "";
        // The sign does not count towards the width: -5 with the pattern "00" gives "-05".
        if (Integer.size() < minimumIntegerDigits) {
            text.append(minimumIntegerDigits - Integer.size(), '0');
        }
        text += Integer;
        if (!Fraction.empty()) {
            text += '.';
            text += Fraction;
        }
        return text;
    }

private:
    bool IsZero() const {
        return Integer.find_first_not_of('0') == std::string::npos && Fraction.find_first_not_of('0') == std::string::npos;
    }

    // Adds one unit in the last kept place, carrying through the fraction into the integer.
    void Increment() {
        // 9.96 at one decimal arrives as "9" and "9": the fraction turns to "0" and carries, the
        // integer turns to "0" and carries, and the '1' put in front gives "10.0". With no
        // decimals kept, this loop does nothing and the integer takes the unit.
        for (auto digit = Fraction.rbegin(); digit != Fraction.rend(); ++digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        for (auto digit = Integer.rbegin(); digit != Integer.rend(); ++digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        // Reached only when every digit was a 9.
        Integer.insert(Integer.begin(), '1');
    }
};

// "0", "00", "0.0", "00.000", ...: zeros give the minimum integer digits, zeros after '.' the decimals.
struct DigitPattern {
    std::size_t IntegerDigits = 0;
    std::size_t Decimals = 0;
};

// "00.0" gives two integer digits and one decimal. An empty specifier, ".0" and anything with a
// character other than zeros around one point are refused.
std::optional<DigitPattern> ParseDigitPattern(std::string_view specifier) {
    const std::size_t point = specifier.find('.');
    const std::string_view integer = specifier.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : specifier.substr(point + 1);
    const auto allZeros = [](std::string_view part) { return part.find_first_not_of('0') == std::string_view::npos; };
    if (integer.empty() || !allZeros(integer) || !allZeros(fraction)) {
        return std::nullopt;
    }
    // An empty part passes allZeros, so "0." has to be refused separately.
    if (point != std::string_view::npos && fraction.empty()) {
        return std::nullopt;
    }
    return DigitPattern{integer.size(), fraction.size()};
}

std::string PlainText(std::int64_t value) { return ToChars(value); }
std::string PlainText(std::uint64_t value) { return ToChars(value); }
std::string PlainText(float value) { return ShortestFixed(value); }
std::string PlainText(double value) { return ShortestFixed(value); }

template <typename T>
std::string ApplyPattern(T value, const DigitPattern& pattern) {
    // Integers cannot be NaN or infinite, so the check is compiled for floating-point types only.
    // Such values ignore the pattern.
    if constexpr (std::is_floating_point_v<T>) {
        if (auto text = NonFiniteText(value)) {
            return *text;
        }
    }
    Decimal decimal = Decimal::FromText(PlainText(value));
    decimal.RoundHalfAwayFromZero(pattern.Decimals);
    return decimal.ToString(pattern.IntegerDigits);
}

std::string GroupedInCurrentCulture(double value) { return FormatN0(value, CurrentCulture()); }
// Widening a float to double is exact, and rounding to an integer leaves no stray decimals to
// show.
std::string GroupedInCurrentCulture(float value) { return FormatN0(static_cast<double>(value), CurrentCulture()); }
std::string GroupedInCurrentCulture(std::int64_t value) { return FormatN0(value, CurrentCulture()); }
std::string GroupedInCurrentCulture(std::uint64_t value) {
    // Beyond the int64 range only the double path is left; its last digits may round.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return FormatN0(static_cast<double>(value), CurrentCulture());
    }
    return FormatN0(static_cast<std::int64_t>(value), CurrentCulture());
}

// The text for one argument, or nullopt when the specifier does not apply.
std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view specifier, bool hasSpecifier) {
    return std::visit(
        [&](const auto& value) -> std::optional<std::string> {
            using T = std::decay_t<decltype(value)>;
            // Strings, characters and booleans ignore the specifier, so "{0:00}" with a string
            // prints the string as it is.
            if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else {
                if (!hasSpecifier) {
                    return PlainText(value);
                }
                // Matched exactly, so "n0" is not accepted; it would go on to the digit patterns
                // and be refused there.
                if (specifier == "N0") {
                    return GroupedInCurrentCulture(value);
                }
                const std::optional<DigitPattern> pattern = ParseDigitPattern(specifier);
                if (!pattern) {
                    return std::nullopt;
                }
                return ApplyPattern(value, *pattern);
            }
        },
        arg.Get());
}

// The text for "{content}", or nullopt when the placeholder is not valid.
std::optional<std::string> FormatPlaceholder(std::string_view content, std::span<const FormatArg> args) {
    const std::size_t colon = content.find(':');
    const std::string_view indexText = content.substr(0, colon);
    std::size_t index = 0;
    const auto [ptr, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole index must be digits: "{}", "{-1}", "{ 0}" and "{1x}" all fail, as do an index too
    // large for size_t and one past the last argument.
    if (indexText.empty() || error != std::errc{} || ptr != indexText.data() + indexText.size() || index >= args.size()) {
        return std::nullopt;
    }
    const bool hasSpecifier = colon != std::string_view::npos;
    // The flag separates "{0:}" from "{0}": for a number, the first has an empty specifier and is
    // refused, while the second prints plainly.
    return FormatOne(args[index], hasSpecifier ? content.substr(colon + 1) : std::string_view(), hasSpecifier);
}

} // namespace

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size());
    std::size_t position = 0;
    while (position < fmt.size()) {
        const char c = fmt[position];
        // Doubled braces are tested before placeholders, so "{{0}}" prints "{0}", and "{{{0}}}"
        // with the argument 5 prints "{5}".
        const bool doubled = position + 1 < fmt.size() && fmt[position + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            position += 2;
            continue;
        }
        // A '{' is unmatched when another '{' comes before its '}'.
        const std::size_t close = c == '{' ? fmt.find_first_of("{}", position + 1) : std::string_view::npos;
        // Ordinary characters and a lone '}' also end up here. Only one character is copied, so a
        // later '{' still gets its turn: in "{a{0}" the "{a" is kept and "{0}" is filled.
        if (close == std::string_view::npos || fmt[close] == '{') {
            out += c;
            ++position;
            continue;
        }
        const std::string_view placeholder = fmt.substr(position, close - position + 1);
        const std::optional<std::string> text = FormatPlaceholder(placeholder.substr(1, placeholder.size() - 2), args);
        // The inserted text is not scanned again, so braces inside a string argument stay as they
        // are.
        out += text ? *text : std::string(placeholder);
        position = close + 1;
    }
    return out;
}

// Takes the float's own digits; passing it to the double version would print the widened value.
std::string FormatInvariant(float value) { return ShortestFixed(value); }

std::string FormatInvariant(double value) { return ShortestFixed(value); }

} // namespace engine
