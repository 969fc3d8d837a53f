/*
 * Builds a tree of JSON values and writes it as text in one fixed layout, so equal trees give
 * equal bytes. The static makers create a value of one kind, Push and Set fill lists and objects,
 * and Dump starts the recursive Write. Write asks IsInline at each list or object whether it fits
 * on one line, and passes the indent down. Misuse and values that JSON cannot hold throw instead
 * of producing a broken file.
 */
#include "Json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace artgen {
namespace {

// Serves twice: the longest scalar list kept on one line, and the number of scalars per line in a
// longer one.
constexpr std::size_t ScalarsPerLine = 24;

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // Control characters are refused, not escaped. Bytes from 0x20 up pass unchanged, so UTF-8
        // text stays as it is; the cast keeps bytes above 0x7f from counting as negative.
        if (static_cast<unsigned char>(c) < 0x20) {
            throw std::invalid_argument("control character in a JSON text");
        }
        out += c;
    }
    return out + "\"";
}

void NewLine(std::string& out, int indent) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * 2, ' ');
}

} // namespace

std::string FormatNumber(double value) {
    // JSON has no form for infinity or NaN, and llround has no defined result for them.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("a generated number is not finite");
    }
    // Works in whole steps of 1e-4 from here on: 1.005 becomes 10050, and -0.00001 becomes 0,
    // which loses its sign and prints as "0".
    const std::int64_t steps = std::llround(value * 10000);
    const std::uint64_t magnitude = steps < 0 ? static_cast<std::uint64_t>(-steps) : static_cast<std::uint64_t>(steps);
    std::string out = steps < 0 ? "-" : "";
    out += std::to_string(magnitude / 10000);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction == 0) {
        return out;
    }
    char digits[5];
    // The padding keeps zeros after the point: for 10050 the fraction 50 prints as "0050", is
    // trimmed to "005", and the result is "1.005". Without it the text would read "1.5".
    std::snprintf(digits, sizeof digits, "%04llu", static_cast<unsigned long long>(fraction));
    std::string tail = digits;
    // Ends before the text is empty, because a fraction of 0 has already returned.
    while (tail.back() == '0') {
        tail.pop_back();
    }
    return out + "." + tail;
}

Json Json::Number(double value) {
    Json json(Kind::Number);
    json._number = value;
    return json;
}

Json Json::String(std::string value) {
    Json json(Kind::String);
    json._text = std::move(value);
    return json;
}

Json Json::Bool(bool value) {
    Json json(Kind::Bool);
    json._flag = value;
    return json;
}

Json Json::Array() { return Json(Kind::Array); }

Json Json::Object() { return Json(Kind::Object); }

Json Json::Numbers(std::initializer_list<double> values) {
    Json json = Array();
    for (const double value : values) {
        json.Push(Number(value));
    }
    return json;
}

Json& Json::Push(Json value) {
    // Returning the value itself below allows chained calls; the kind check catches a list call on
    // an object or scalar.
    if (_kind != Kind::Array) {
        throw std::logic_error("Push on a JSON value that is not a list");
    }
    _items.push_back(std::move(value));
    return *this;
}

Json& Json::Set(std::string key, Json value) {
    if (_kind != Kind::Object) {
        throw std::logic_error("Set on a JSON value that is not an object");
    }
    // Compares against every earlier key, since members are kept in a plain list to preserve their
    // order. A repeated key is an error, not an overwrite.
    for (const auto& [name, member] : _members) {
        if (name == key) {
            throw std::logic_error("JSON key '" + key + "' set twice");
        }
    }
    _members.emplace_back(std::move(key), std::move(value));
    return *this;
}

// Small objects of scalars ({"asset": ...}) and lists of scalars stay on one line.
bool Json::IsInline() const {
    if (_kind == Kind::Array) {
        for (const Json& item : _items) {
            if (!item.IsScalar()) {
                return false;
            }
        }
        // One nested list or object is enough to break the lines; otherwise the count decides.
        return _items.size() <= ScalarsPerLine;
    }
    if (_kind == Kind::Object) {
        for (const auto& [name, member] : _members) {
            if (!member.IsScalar()) {
                return false;
            }
        }
        return _members.size() <= 4;
    }
    return true;
}

void Json::Write(std::string& out, int indent) const {
    switch (_kind) {
    case Kind::Number: out += FormatNumber(_number); return;
    case Kind::String: out += Quote(_text); return;
    case Kind::Bool: out += _flag ? "true" : "false"; return;
    case Kind::Array: {
        if (_items.empty()) {
            out += "[]";
            return;
        }
        const bool inlined = IsInline();
        // Tells apart the two reasons for not being inline. With nested items each goes on its own
        // line; 30 scalars break before items 0 and 24.
        bool scalars = true;
        for (const Json& item : _items) {
            scalars = scalars && item.IsScalar();
        }
        out += '[';
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            // A long list of scalars breaks into lines of a fixed count.
            if (!inlined && (!scalars || i % ScalarsPerLine == 0)) {
                NewLine(out, indent + 1);
            } else if (i > 0) {
                out += ' ';
            }
            // Nested values get the deeper indent, so their closing bracket lines up with the line
            // they started on.
            _items[i].Write(out, indent + 1);
        }
        if (!inlined) {
            NewLine(out, indent);
        }
        out += ']';
        return;
    }
    case Kind::Object: {
        if (_members.empty()) {
            out += "{}";
            return;
        }
        const bool inlined = IsInline();
        out += '{';
        for (std::size_t i = 0; i < _members.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            if (inlined) {
                out += i > 0 ? " " : "";
            } else {
                NewLine(out, indent + 1);
            }
            out += Quote(_members[i].first) + ": ";
            _members[i].second.Write(out, indent + 1);
        }
        if (!inlined) {
            NewLine(out, indent);
        }
        out += '}';
        return;
    }
    }
}

std::string Json::Dump() const {
    std::string out;
    Write(out, 0);
    return out + "\n";
}

} // namespace artgen
