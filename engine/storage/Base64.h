#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard alphabet with '=' padding.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict, so a damaged text is caught here rather than decoded into garbage: nullopt on any
    // character outside the alphabet (whitespace included), a length that is not a multiple of 4,
    // misplaced padding or non-zero bits left over before the padding.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
