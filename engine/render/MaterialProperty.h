#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A material property's name, interned: equal names get the same small number, so a material
// finds a value by comparing numbers. Code that sets a property every frame keeps one of these
// (a static, say) rather than naming the property at each call. Interned names live as long as
// the program; there are as many as the shaders and the code name.
class MaterialProperty {
public:
    explicit MaterialProperty(std::string_view name);

    std::uint32_t Id() const { return _id; }
    const std::string& Name() const;

    bool operator==(const MaterialProperty& other) const { return _id == other._id; }

private:
    std::uint32_t _id;
};

} // namespace engine
