/*
 * Splits text into rows of string fields in one forward pass. ReadCsv drops the byte order mark
 * and runs a CsvReader, whose Read loop calls ReadField until the text is used up. Finished fields
 * collect in the current row, and EndRow moves that row to the result. A reader serves for one
 * Read, which moves the rows out.
 */
#include "engine/text/Csv.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

// Walks the text once; `_row` holds the fields of the row being read.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : _text(text) {}

    std::vector<std::vector<std::string>> Read() {
        while (_position < _text.size()) {
            // An empty row means a line is just starting, because ReadField adds a field before it
            // returns. After "a," the row holds "a", so a line end there goes to ReadField and
            // yields an empty second field.
            if (_row.empty() && IsLineEnd(_text[_position])) {
                SkipLineEnd();
                continue;
            }
            ReadField();
        }
        return std::move(_rows);
    }

private:
    void ReadField() {
        std::string field;
        // A quote opens a quoted part only as the field's first character. The loop below then
        // carries on to the separator, so "ab"c reads as abc.
        if (_text[_position] == '"') {
            ReadQuoted(field);
        }
        while (_position < _text.size()) {
            const char c = _text[_position];
            if (c == ',') {
                ++_position;
                _row.push_back(std::move(field));
                // A separator at the very end still means one more, empty, field.
                if (_position == _text.size()) {
                    _row.emplace_back();
                    EndRow();
                }
                return;
            }
            if (IsLineEnd(c)) {
                SkipLineEnd();
                _row.push_back(std::move(field));
                EndRow();
                return;
            }
            field += c;
            ++_position;
        }
        // The text ended without a line end, so the last field and row are closed here.
        _row.push_back(std::move(field));
        EndRow();
    }

    // Reads from an opening quote up to just past its closing quote.
    void ReadQuoted(std::string& field) {
        ++_position;
        while (_position < _text.size()) {
            const char c = _text[_position++];
            if (c != '"') {
                field += c;
                continue;
            }
            // A doubled quote stands for one quote character and the field goes on; a single one
            // closes it.
            if (_position < _text.size() && _text[_position] == '"') {
                field += '"';
                ++_position;
                continue;
            }
            return;
        }
        // Counts finished rows, not lines: skipped empty lines and line breaks inside quotes do
        // not add to the number.
        LogWarning("CSV: unclosed quote in row " + std::to_string(_rows.size() + 1));
    }

    static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

    void SkipLineEnd() {
        // CRLF counts as one line end; the bounds check covers a CR that is the last character.
        if (_text[_position] == '\r' && _position + 1 < _text.size() && _text[_position + 1] == '\n') {
            ++_position;
        }
        ++_position;
    }

    void EndRow() {
        _rows.push_back(std::move(_row));
        // A moved-from vector has no guaranteed content, and Read relies on the row being empty
        // here.
        _row.clear();
    }

    std::string_view _text;
    std::size_t _position = 0;
    std::vector<std::string> _row;
    std::vector<std::vector<std::string>> _rows;
};

} // namespace

std::string_view StripUtf8Bom(std::string_view text) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.starts_with(Bom)) {
        text.remove_prefix(Bom.size());
    }
    // The result still points into the caller's text.
    return text;
}

std::vector<std::vector<std::string>> ReadCsv(std::string_view text) { return CsvReader(StripUtf8Bom(text)).Read(); }

} // namespace engine
