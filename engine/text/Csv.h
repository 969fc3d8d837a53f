#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads comma-separated values (RFC 4180): quoted fields may hold commas, line breaks and doubled
// quotes. A leading UTF-8 byte order mark is dropped; lines end with LF, CRLF or a lone CR. A
// completely empty line is skipped (so a trailing line end adds no row), while a line holding
// only "" or blanks is a row with one field. Quotes inside an unquoted field are kept as written,
// and text after a closing quote is appended to the field; an unclosed quote logs a warning and
// takes the rest of the text.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text);

// Drops a leading UTF-8 byte order mark, which spreadsheet exports like to add.
std::string_view StripUtf8Bom(std::string_view text);

} // namespace engine
