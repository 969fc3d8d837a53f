/*
 * Maps a component type and property name to the function that writes an animated value into such
 * a component, in tables shared by the whole process. The typed registrations wrap their setter in
 * one that unpacks an AnimatedValue, and pass it with the matching kind to Register. Lookups
 * return a pointer into the tables, or null where nothing was registered. FitsKind tells whether a
 * value of a given number of components suits a kind, and KindName puts the kind into words.
 */
#include "engine/animation/AnimatedProperties.h"

#include "engine/content/StringMap.h"

#include <utility>

namespace engine {
namespace {

struct Tables {
    StringMap<PropertyBinding> Properties; // "Type.property"
    StringMap<MaterialSetter> Materials;   // by type
};

Tables& GetTables() {
    // Built on the first call, so a registration made during another file's static initialisation
    // still finds the tables constructed.
    static Tables tables;
    return tables;
}

// "Light" and "range" give "Light.range": 5 + 5 characters and 1 for the dot, reserved at once so
// the appends need no regrowth.
std::string Key(std::string_view type, std::string_view property) {
    std::string key;
    key.reserve(type.size() + property.size() + 1);
    key.append(type).append(1, '.').append(property);
    return key;
}

} // namespace

void AnimatedProperties::Register(std::string componentType, std::string property, PropertyKind kind,
                                  PropertySetter setter) {
    // Registering the same pair again replaces both its kind and its setter.
    GetTables().Properties[Key(componentType, property)] = PropertyBinding{kind, std::move(setter)};
}

void AnimatedProperties::RegisterFloat(std::string componentType, std::string property,
                                       std::function<void(Component&, float)> setter) {
    // The kind stored here and the As call in the wrapper must stay in step, since the binding
    // shows callers only the kind.
    Register(std::move(componentType), std::move(property), PropertyKind::Float,
             [setter = std::move(setter)](Component& target, const AnimatedValue& value) {
                 setter(target, value.AsFloat());
             });
}

void AnimatedProperties::RegisterBool(std::string componentType, std::string property,
                                      std::function<void(Component&, bool)> setter) {
    Register(std::move(componentType), std::move(property), PropertyKind::Bool,
             [setter = std::move(setter)](Component& target, const AnimatedValue& value) {
                 setter(target, value.AsBool());
             });
}

void AnimatedProperties::RegisterVector3(std::string componentType, std::string property,
                                         std::function<void(Component&, Vector3)> setter) {
    Register(std::move(componentType), std::move(property), PropertyKind::Vector3,
             [setter = std::move(setter)](Component& target, const AnimatedValue& value) {
                 setter(target, value.AsVector3());
             });
}

void AnimatedProperties::RegisterColour(std::string componentType, std::string property,
                                        std::function<void(Component&, Colour)> setter) {
    Register(std::move(componentType), std::move(property), PropertyKind::Colour,
             [setter = std::move(setter)](Component& target, const AnimatedValue& value) {
                 setter(target, value.AsColour());
             });
}

void AnimatedProperties::RegisterMaterial(std::string componentType, MaterialSetter setter) {
    GetTables().Materials[std::move(componentType)] = std::move(setter);
}

// Joins a new key string on each call; the result points at the table's own entry, which the
// caller does not own.
const PropertyBinding* AnimatedProperties::Find(std::string_view componentType, std::string_view property) {
    const auto& properties = GetTables().Properties;
    const auto found = properties.find(Key(componentType, property));
    return found == properties.end() ? nullptr : &found->second;
}

const MaterialSetter* AnimatedProperties::FindMaterial(std::string_view componentType) {
    const auto& materials = GetTables().Materials;
    const auto found = materials.find(componentType);
    return found == materials.end() ? nullptr : &found->second;
}

bool FitsKind(PropertyKind kind, int dimension) {
    switch (kind) {
    case PropertyKind::Float:
    case PropertyKind::Bool:
        return dimension == 1;
    case PropertyKind::Vector3:
        return dimension == 3;
    // A colour may come without its fourth component; a vector must have exactly three, so 4 fits
    // a colour only.
    case PropertyKind::Colour:
        return dimension == 3 || dimension == 4;
    }
    // Reached only by a value outside the listed kinds; with no default case, a compiler can warn
    // when a new kind is not handled.
    return false;
}

// Each name carries its article, to fit into a sentence, and views a string literal, so it stays
// valid for the whole program.
std::string_view KindName(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::Float:
        return "a float";
    case PropertyKind::Bool:
        return "a bool";
    case PropertyKind::Vector3:
        return "a vector";
    case PropertyKind::Colour:
        return "a colour";
    }
    return "a value";
}

} // namespace engine
