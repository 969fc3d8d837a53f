#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Blanks are space, tab, CR and LF: the characters that surround values in our text files.
bool IsBlank(char c);

// A view into `text` without surrounding blanks; it lives only as long as `text`.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);

// Every separator splits, so "a,,b" gives three parts and "" gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

std::string ToLowerAscii(std::string_view text);

// Simple per-code-point upper case, the same in every culture: "ß" stays "ß" and "ı" becomes "I".
// Bytes that are not valid UTF-8 are copied through unchanged.
std::string ToUpper(std::string_view utf8);

// Plain substitution, left to right, without rescanning replaced text; an empty `from` changes nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

} // namespace engine
