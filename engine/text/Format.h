#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument of Format. Strings are held by view: the caller's arguments outlive the call.
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            _value = static_cast<std::int64_t>(value);
        } else {
            _value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : _value(value) {}
    FormatArg(char value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(const std::string& value) : _value(std::string_view(value)) {}
    FormatArg(const char* value) : _value(value == nullptr ? std::string_view() : std::string_view(value)) {}

    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, char, std::string_view>;
    const Value& Get() const { return _value; }

private:
    Value _value;
};

// Formats `fmt` with positional placeholders:
//   "{n}"       argument n: numbers invariant (see FormatInvariant), bools "True" / "False"
//   "{n:00}"    rounded half away from zero to an integer of at least that many digits
//   "{n:0.00}"  rounded half away from zero to that many decimals (digits before '.' pad too)
//   "{n:N0}"    grouped integer in the current culture (see FormatN0)
//   "{{", "}}"  literal braces
// Specifiers on strings and bools are ignored. A placeholder with a bad index or an unknown
// specifier, and an unmatched brace, stay in the output as written so the mistake shows.
// Rounding works on the shortest decimal text of the value, so 2.675 gives "2.68" with "0.00",
// and a result that rounds to zero never shows a minus sign.
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(fmt, list);
}

// The shortest text that reads back to the same value, in fixed notation (never an exponent):
// 1.0f → "1", 0.1f → "0.1", 1e-7f → "0.0000001", 3e10f → "30000000000". Negative zero gives "0";
// NaN and infinities give "NaN", "Infinity" and "-Infinity".
std::string FormatInvariant(float value);
std::string FormatInvariant(double value);

} // namespace engine
