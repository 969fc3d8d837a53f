/*
 * Walks the text one line at a time by view, cuts each line at its first '=' and copies the
 * trimmed halves into the result.
 */
#include "engine/text/KeyValues.h"

#include "engine/core/Log.h"
#include "engine/text/Csv.h"
#include "engine/text/Strings.h"

#include <algorithm>

namespace engine {

std::vector<std::pair<std::string, std::string>> ReadKeyValues(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    text = StripUtf8Bom(text);
    int lineNumber = 0;
    std::size_t start = 0;
    // The test is <= because start lands one past the size after the last line; "a=1\n" therefore
    // gets a second, blank pass that adds nothing.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = TrimView(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        const std::size_t equals = line.find('=');
        // A missing '=' also gives an empty key, so one check below covers both cases.
        const std::string_view key = equals == std::string_view::npos ? std::string_view() : TrimView(line.substr(0, equals));
        if (key.empty()) {
            LogWarning("Key-value line " + std::to_string(lineNumber) + " skipped, no 'key = value': " + std::string(line));
            continue;
        }
        pairs.emplace_back(std::string(key), std::string(TrimView(line.substr(equals + 1))));
    }
    return pairs;
}

} // namespace engine
