#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class BindContext;
class Component;
class RemapTable;

// One content-set field of a component type: read from content, copied by clones, and its
// references remapped when a subtree is copied. Implemented by the content registry.
class FieldBinding {
public:
    explicit FieldBinding(std::string name) : _name(std::move(name)) {}
    virtual ~FieldBinding() = default;

    const std::string& Name() const { return _name; }
    virtual bool Bind(Component& target, const nlohmann::json& value, BindContext& context) const = 0;
    virtual void Copy(Component& target, const Component& source) const = 0;
    virtual void Remap(Component& target, const RemapTable& remap) const = 0;

private:
    std::string _name;
};

} // namespace engine
