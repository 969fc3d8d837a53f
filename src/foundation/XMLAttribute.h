#pragma once

#include <string>

namespace squelbo {

// A name and value read from an XML element.
class XMLAttribute {
public:
    explicit XMLAttribute(std::string name, std::string value = {});

    const std::string& ToString() const { return Value; }

    std::string Name;
    std::string Value;
};

} // namespace squelbo
