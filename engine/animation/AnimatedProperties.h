#pragma once

#include "engine/math/Colour.h"
#include "engine/math/Vector3.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

enum class PropertyKind { Float, Bool, Vector3, Colour };

// A sampled curve value: one to four channels, read as the property's kind.
struct AnimatedValue {
    std::array<float, 4> Channels{0, 0, 0, 1};

    float AsFloat() const { return Channels[0]; }
    // Step curves of 0 and 1 are the usual form; anything above one half counts as on.
    bool AsBool() const { return Channels[0] > 0.5f; }
    Vector3 AsVector3() const { return {Channels[0], Channels[1], Channels[2]}; }
    Colour AsColour() const { return {Channels[0], Channels[1], Channels[2], Channels[3]}; }
};

using PropertySetter = std::function<void(Component& target, const AnimatedValue& value)>;
// Writes a material property of a renderer (to the renderer's own material copy).
using MaterialSetter =
    std::function<void(Component& renderer, std::string_view property, PropertyKind kind, const AnimatedValue& value)>;

struct PropertyBinding {
    PropertyKind Kind = PropertyKind::Float;
    PropertySetter Set;
};

// Which component properties clips may drive. Areas that own a component type register its
// properties here, so curves can reach them without this area knowing the type. A component's
// registered base type names are searched too, so "Renderer.enabled" serves every renderer.
class AnimatedProperties {
public:
    AnimatedProperties() = delete;

    // Registering the same pair again replaces the setter.
    static void Register(std::string componentType, std::string property, PropertyKind kind, PropertySetter setter);
    static void RegisterFloat(std::string componentType, std::string property,
                              std::function<void(Component&, float)> setter);
    static void RegisterBool(std::string componentType, std::string property,
                             std::function<void(Component&, bool)> setter);
    static void RegisterVector3(std::string componentType, std::string property,
                                std::function<void(Component&, Vector3)> setter);
    static void RegisterColour(std::string componentType, std::string property,
                               std::function<void(Component&, Colour)> setter);
    // Curves on "material.<prop>" of the type go to this setter.
    static void RegisterMaterial(std::string componentType, MaterialSetter setter);

    static const PropertyBinding* Find(std::string_view componentType, std::string_view property);
    static const MaterialSetter* FindMaterial(std::string_view componentType);
};

// Channels a curve of the kind must have (colours may leave out alpha).
bool FitsKind(PropertyKind kind, int dimension);
std::string_view KindName(PropertyKind kind);

} // namespace engine
