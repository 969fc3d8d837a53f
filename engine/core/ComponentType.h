#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class FieldBinding;

// The frame-loop callbacks a type overrides; only those types are put on the phase lists.
enum CallbackBits : std::uint32_t {
    CallbackFrame = 1u << 0,
    CallbackFixedStep = 1u << 1,
    CallbackLateFrame = 1u << 2,
    CallbackAppPause = 1u << 3,
    CallbackDebugGui = 1u << 4,
    CallbackAppQuit = 1u << 5,
    CallbackAll = 0x3f,
};

// Run-time description of a component type: made on first use of the type, completed by the
// content registry (name, base, priority, bound fields).
struct ComponentType {
    std::string Name;
    std::type_index Type;
    int Priority = 0;
    std::uint32_t Callbacks = CallbackAll;
    std::unique_ptr<Component> (*Create)() = nullptr;
    const ComponentType* Base = nullptr;
    std::vector<std::shared_ptr<const FieldBinding>> Fields;
    bool Registered = false;

    explicit ComponentType(std::type_index type) : Type(type) {}
};

std::string DemangledName(const std::type_info& info);

template <class T>
ComponentType& ComponentTypeOf();

} // namespace engine
