#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Reads "key = value" lines in file order, key and value trimmed; the value runs to the end of the
// line and may itself contain '='. Blank lines and lines starting with "//" are skipped; a line
// without '=' or with an empty key is skipped with a warning. Duplicate keys are all returned.
std::vector<std::pair<std::string, std::string>> ReadKeyValues(std::string_view text);

} // namespace engine
