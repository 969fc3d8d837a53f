#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Invariant number parsing for data files and saves: surrounding blanks and a leading '+' are
// accepted, anything else around the number is not. "nan", "inf" and out-of-range values give
// nullopt; for floating point that includes non-zero text too small to represent.
std::optional<float> ParseFloatInvariant(std::string_view text);
std::optional<double> ParseDoubleInvariant(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

} // namespace engine
