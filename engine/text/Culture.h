#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Culture tags are "EN-US", "FR-FR", "DE-DE", "IT-IT", "JA-JP", "KO-KR", "PT-BR", "RU-RU", "ES-ES"
// and "ZH-CN", matched case-insensitively with '-' or '_'. Any other tag formats like "EN-US".
bool IsKnownCulture(std::string_view tag);

// The process-wide culture used by the "{n:N0}" placeholder of Format; "EN-US" until set.
// An unknown tag logs a warning and selects "EN-US".
void SetCurrentCulture(std::string_view tag);
std::string CurrentCulture();

// The value rounded to an integer, half away from zero, with the culture's group separator
// every three digits from 1,000 on (also where the culture itself would only group from
// 10,000). A narrow no-break space separator is given as U+00A0, which every font we ship has.
std::string FormatN0(double value, std::string_view tag);
// Integers keep their own path so that values beyond 2^53 stay exact.
std::string FormatN0(std::int64_t value, std::string_view tag);
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>)
std::string FormatN0(T value, std::string_view tag) {
    return FormatN0(static_cast<std::int64_t>(value), tag);
}

// The culture's decimal mark, no grouping, the shortest digits that read back to the same value
// ("1234,5" in FR-FR, whole values without decimals). Negative zero prints as "0".
std::string FormatCulture(double value, std::string_view tag);
// Floats take the digits of the float itself, so 0.1f gives "0.1" rather than its double widening.
std::string FormatCulture(float value, std::string_view tag);

} // namespace engine
