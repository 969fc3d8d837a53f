#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

// A JSON value written in one fixed form: keys in the order they were added, numbers rounded to
// 1e-4 and printed without trailing zeros, scalar lists on one line, two-space indentation.
class Json {
public:
    static Json Number(double value);
    static Json String(std::string value);
    static Json Bool(bool value);
    static Json Array();
    static Json Object();
    static Json Numbers(std::initializer_list<double> values);

    // Appends to a list.
    Json& Push(Json value);
    // Adds a key to an object; keys keep this order.
    Json& Set(std::string key, Json value);

    std::string Dump() const;

private:
    enum class Kind { Number, String, Bool, Array, Object };

    explicit Json(Kind kind) : _kind(kind) {}
    bool IsScalar() const { return _kind != Kind::Array && _kind != Kind::Object; }
    bool IsInline() const;
    void Write(std::string& out, int indent) const;

    Kind _kind;
    double _number = 0;
    bool _flag = false;
    std::string _text;
    std::vector<Json> _items;
    std::vector<std::pair<std::string, Json>> _members;
};

// 1e-4 steps, "-0" as "0", no exponent: the one number format of every generated file.
std::string FormatNumber(double value);

} // namespace artgen
