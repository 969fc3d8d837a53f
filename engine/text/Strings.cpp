/*
 * Small text helpers that the parsers in this directory build on. Trimming narrows a view without
 * copying, while splitting, case changes and replacement build new strings. Lower-casing touches
 * ASCII alone; upper-casing decodes UTF-8 and maps each code point through ICU.
 */
#include "engine/text/Strings.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace engine {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Ends only when no separator is left, and the tail is added even if empty: "a," gives "a" and
    // "".
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        // Bytes of multi-byte UTF-8 characters lie outside 'A' to 'Z', so they pass through
        // intact.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

std::string ToUpper(std::string_view utf8) {
    std::string upper;
    // Only a starting size, as a mapped character may change length: "ı" takes two bytes, its "I"
    // one.
    upper.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t index = 0;
    while (index < length) {
        const int32_t start = index;
        UChar32 codePoint = 0;
        // Moves index past the sequence it read, at least one byte even when malformed, so the
        // loop always advances; a malformed sequence gives a negative code point.
        U8_NEXT(bytes, index, length, codePoint);
        if (codePoint < 0) {
            upper.append(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(index - start)));
            continue;
        }
        // u_toupper always returns a valid code point, so the unchecked encoder is safe here.
        uint8_t encoded[U8_MAX_LENGTH];
        int32_t encodedLength = 0;
        U8_APPEND_UNSAFE(encoded, encodedLength, u_toupper(codePoint));
        upper.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(encodedLength));
    }
    return upper;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) {
        return text;
    }
    std::size_t position = text.find(from);
    while (position != std::string::npos) {
        text.replace(position, from.size(), to);
        // Resumes after the inserted text; otherwise replacing "a" with "aa" would keep finding
        // its own output.
        position = text.find(from, position + to.size());
    }
    return text;
}

} // namespace engine
