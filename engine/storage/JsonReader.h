#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// A quick reader for the plain JSON that content files hold, several times faster than the
// general parser, which spends most of its time keeping every character for its error texts.
// It gives the value the general parser gives, or nothing whenever it is unsure (a syntax error,
// a \u escape, a byte-order mark, a number out of range, deep nesting), so a caller then asks the
// general parser, which decides and explains.
class JsonReader {
public:
    static std::optional<nlohmann::json> Parse(std::string_view text);
};

} // namespace engine
