/*
 * Parses JSON in one forward pass with a single cursor and gives either a complete value or
 * nothing. ReadDocument calls ReadValue, which picks a reader by the first character; objects and
 * arrays call back into it for their contents. Each reader that succeeds leaves the cursor just
 * past what it took, and one failure ends the whole parse, so Parse hands out no half-built value.
 * Valid JSON may be refused too, so an empty result does not prove the text wrong.
 */
#include "engine/storage/JsonReader.h"

#include "engine/storage/Json.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Deeper text is rare and left to the general parser, which keeps its own stack.
constexpr int MostDepth = 200;

// Bytes a string holds as they are: not its quote, not an escape, not a control character and
// not the lead of a multi-byte sequence, which is checked as UTF-8.
constexpr std::array<bool, 256> PlainStringBytes = [] {
    // Bytes from 0x80 up stay false, so ReadString stops at them and notes that the text needs a
    // UTF-8 check.
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) {
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    }
    return plain;
}();

// Exactly the four characters JSON allows between tokens; a form feed there makes the parse fail.
constexpr std::array<bool, 256> SpaceBytes = [] {
    std::array<bool, 256> space{};
    space[' '] = space['\n'] = space['\r'] = space['\t'] = true;
    return space;
}();

// All eight bytes are alike, so the comparison holds in either byte order.
constexpr std::uint64_t EightSpaces = 0x2020202020202020ULL;

// Points into the caller's text, which must outlive it. Good for one document, as nothing rewinds
// the cursor or empties the item stack after a failure.
class Reader {
public:
    explicit Reader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    // Only space may follow the value, so "1 2" fails at the 2. After a failure `value` may be
    // partly filled and must be dropped.
    bool ReadDocument(nlohmann::json& value) {
        SkipSpace();
        if (!ReadValue(value, 0)) {
            return false;
        }
        SkipSpace();
        return _at == _end;
    }

private:
    void SkipSpace() {
        while (_at != _end && SpaceBytes[static_cast<unsigned char>(*_at)]) {
            if (*_at++ != '\n') {
                continue;
            }
            // Content files are indented, so a line's leading spaces are taken eight at a time.
            std::uint64_t word = 0;
            // The length test comes first so that memcpy stays inside the text. Of ten leading
            // spaces, one round here takes eight and the outer loop takes the other two singly.
            while (_end - _at >= 8 && (std::memcpy(&word, _at, 8), word == EightSpaces)) {
                _at += 8;
            }
        }
    }

    // What follows the word is left to the caller: "truex" passes here, then fails at the x, which
    // is no comma, closing bracket or end.
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    // Expects the cursor on the value, with space already skipped. `depth` counts the containers
    // around it: a value inside 200 is read, one inside 201 is refused.
    bool ReadValue(nlohmann::json& value, int depth) {
        if (_at == _end || depth > MostDepth) {
            return false;
        }
        switch (*_at) {
        case '{': return ReadObject(value, depth + 1);
        case '[': return ReadArray(value, depth + 1);
        case '"': {
            std::string text;
            if (!ReadString(text)) {
                return false;
            }
            value = std::move(text);
            return true;
        }
        case 't': value = true; return Literal("true");
        case 'f': value = false; return Literal("false");
        case 'n': value = nullptr; return Literal("null");
        default: return ReadNumber(value);
        }
    }

    bool ReadObject(nlohmann::json& value, int depth) {
        ++_at;
        value = nlohmann::json::object();
        auto& members = value.get_ref<nlohmann::json::object_t&>();
        SkipSpace();
        if (_at != _end && *_at == '}') {
            ++_at;
            return true;
        }
        while (true) {
            std::string key;
            // A comma leads back here, so a closing brace after it is refused, as in {"a":1,}.
            if (_at == _end || *_at != '"' || !ReadString(key)) {
                return false;
            }
            SkipSpace();
            if (_at == _end || *_at != ':') {
                return false;
            }
            ++_at;
            SkipSpace();
            // The value is read into its place. Keys mostly come in order, so one past the last goes
            // in without a search; a repeated key's value is read over the earlier one.
            const bool last = members.empty() || std::prev(members.end())->first < key;
            // For keys a, c, b, c: the first a and c go in by the hint and b by a search. The
            // second c is not past the last key, so try_emplace returns the existing entry, which
            // ReadValue overwrites.
            const auto member = last ? members.emplace_hint(members.end(), std::move(key), nullptr)
                                     : members.try_emplace(std::move(key)).first;
            if (!ReadValue(member->second, depth)) {
                return false;
            }
            SkipSpace();
            if (_at == _end) {
                return false;
            }
            if (*_at == '}') {
                ++_at;
                return true;
            }
            if (*_at != ',') {
                return false;
            }
            ++_at;
            SkipSpace();
        }
    }

    bool ReadArray(nlohmann::json& value, int depth) {
        ++_at;
        value = nlohmann::json::array();
        SkipSpace();
        if (_at != _end && *_at == ']') {
            ++_at;
            return true;
        }
        // Items wait on a stack shared by all arrays, so each array is allocated once at its size.
        const std::size_t first = _items.size();
        while (true) {
            // Read into a local, not into a slot on the stack: a nested array pushes to the same
            // vector, whose growth would leave a reference to the slot dangling.
            nlohmann::json item;
            if (!ReadValue(item, depth)) {
                return false;
            }
            _items.push_back(std::move(item));
            SkipSpace();
            if (_at == _end) {
                return false;
            }
            if (*_at == ']') {
                ++_at;
                auto& items = value.get_ref<nlohmann::json::array_t&>();
                // Nested arrays have taken their own items off by now, so everything from `first`
                // on belongs to this one. For [1,[2,3]] the stack grows to 1, 2, 3, shrinks to 1,
                // then holds 1 and [2,3]. The start is kept as an index because growth invalidates
                // iterators.
                const auto from = _items.begin() + static_cast<std::ptrdiff_t>(first);
                items.assign(std::make_move_iterator(from), std::make_move_iterator(_items.end()));
                _items.erase(from, _items.end());
                return true;
            }
            if (*_at != ',') {
                return false;
            }
            ++_at;
            SkipSpace();
        }
    }

    // Copies plain stretches whole: `start` marks the first byte not yet copied, and each escape
    // copies up to its backslash and restarts after it. The text must come in empty, as everything
    // is appended.
    bool ReadString(std::string& text) {
        ++_at;
        const char* start = _at;
        bool wide = false;
        while (true) {
            if (_at == _end) {
                return false;
            }
            if (PlainStringBytes[static_cast<unsigned char>(*_at)]) {
                ++_at;
                continue;
            }
            const auto byte = static_cast<unsigned char>(*_at);
            if (byte == '"') {
                break;
            }
            if (byte < 0x20) {
                return false;
            }
            if (byte == '\\') {
                text.append(start, _at);
                if (!ReadEscape(text)) {
                    return false;
                }
                start = _at;
                continue;
            }
            wide = wide || byte >= 0x80;
            ++_at;
        }
        text.append(start, _at);
        ++_at;
        // One check covers the whole text and is skipped when it was all ASCII. The escapes read
        // here give only ASCII, so none can complete a broken sequence.
        return !wide || Json::IsValidUtf8(text);
    }

    // Entered on the backslash; success leaves the cursor after the escaped letter with one
    // character added.
    bool ReadEscape(std::string& text) {
        if (++_at == _end) {
            return false;
        }
        const char escaped = *_at++;
        switch (escaped) {
        case '"': text += '"'; return true;
        case '\\': text += '\\'; return true;
        case '/': text += '/'; return true;
        case 'b': text += '\b'; return true;
        case 'f': text += '\f'; return true;
        case 'n': text += '\n'; return true;
        case 'r': text += '\r'; return true;
        case 't': text += '\t'; return true;
        default: return false; // \u and anything else: the general parser's
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipDigits() {
        while (_at != _end && IsDigit(*_at)) {
            ++_at;
        }
    }

    // JSON's own grammar, stricter than from_chars: no "+", no leading zeros, digits after a point.
    bool ReadNumber(nlohmann::json& value) {
        const char* start = _at;
        const bool negative = *_at == '-';
        if (negative) {
            ++_at;
        }
        // Any character that starts no other value ends up in this method, so this also refuses
        // stray letters, a lone minus and the bracket in [1,].
        if (_at == _end || !IsDigit(*_at)) {
            return false;
        }
        // A leading zero ends the integer part: 01 stops before the 1, which the caller then
        // refuses.
        if (*_at == '0') {
            ++_at;
        } else {
            SkipDigits();
        }
        bool whole = true;
        if (_at != _end && *_at == '.') {
            whole = false;
            ++_at;
            if (_at == _end || !IsDigit(*_at)) {
                return false;
            }
            SkipDigits();
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            whole = false;
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) {
                ++_at;
            }
            if (_at == _end || !IsDigit(*_at)) {
                return false;
            }
            SkipDigits();
        }
        // Integers that do not fit are the general parser's to turn into floats.
        if (whole && negative) {
            std::int64_t number = 0;
            const auto [end, error] = std::from_chars(start, _at, number);
            value = number;
            return error == std::errc() && end == _at;
        }
        if (whole) {
            // Non-negative whole numbers are stored as unsigned, as the library's own parser does.
            // 18446744073709551615 still fits; one more gives an error and the parse fails.
            std::uint64_t number = 0;
            const auto [end, error] = std::from_chars(start, _at, number);
            value = number;
            return error == std::errc() && end == _at;
        }
        double number = 0;
        // from_chars ignores the locale, so a decimal comma setting changes nothing. A number
        // beyond double's range, such as 1e400, is refused.
        const auto [end, error] = std::from_chars(start, _at, number);
        value = number;
        return error == std::errc() && end == _at;
    }

    const char* _at;
    const char* _end;
    // Finished items of the arrays still being read, the innermost array's last.
    std::vector<nlohmann::json> _items;
};

} // namespace

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text) {
    nlohmann::json value;
    Reader reader(text);
    if (!reader.ReadDocument(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine
