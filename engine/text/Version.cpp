/*
 * Keeps a version as a list of integers that is never left empty by a constructor, parses it from
 * dotted text, prints it back and compares it part by part.
 */
#include "engine/text/Version.h"

#include "engine/text/Strings.h"

#include <algorithm>
#include <charconv>

namespace engine {

Version::Version() : _parts{0} {}

Version::Version(std::vector<int> parts) : _parts(std::move(parts)) {
    if (_parts.empty()) {
        _parts.push_back(0);
    }
}

std::optional<Version> Version::Parse(std::string_view text) {
    std::vector<int> parts;
    // Split returns one empty part for empty text, so "" is turned down by the check below and
    // needs no case of its own.
    for (const std::string& part : Split(text, '.')) {
        // from_chars would accept a '-' sign, so only digits get through.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        int value = 0;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // With digits guaranteed, what can still fail here is range, as with "2147483648" for a
        // 32-bit int.
        if (error != std::errc{}) {
            return std::nullopt;
        }
        parts.push_back(value);
    }
    return Version(std::move(parts));
}

std::string Version::ToString() const {
    std::string text;
    for (std::size_t index = 0; index < _parts.size(); ++index) {
        text += index == 0 ? "" : ".";
        text += std::to_string(_parts[index]);
    }
    return text;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
    const std::size_t count = std::max(_parts.size(), other._parts.size());
    for (std::size_t index = 0; index < count; ++index) {
        // The shorter version is padded with zeros: "1.2" against "1.2.1" compares 0 with 1 in the
        // third place and is less.
        const int mine = index < _parts.size() ? _parts[index] : 0;
        const int theirs = index < other._parts.size() ? other._parts[index] : 0;
        if (mine != theirs) {
            return mine <=> theirs;
        }
    }
    return std::strong_ordering::equal;
}

} // namespace engine
