/*
 * Stores component types by content name and answers which fields content can set on them.
 * AddComponentType resets a type, AddField and SetBase then fill it in, and each of the three
 * raises a shared version number. FieldsOf caches a name index per type and rebuilds it once that
 * number has moved on.
 */
#include "engine/content/Registry.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

const ComponentType* Registry::FindComponent(std::string_view name) const {
    const auto found = _components.find(name);
    return found == _components.end() ? nullptr : found->second;
}

void Registry::AddComponentType(ComponentType& type, std::string name) {
    if (type.Registered && type.Name != name) {
        const auto old = _components.find(type.Name);
        if (old != _components.end() && old->second == &type) {
            _components.erase(old);
        }
    }
    const auto taken = _components.find(name);
    if (taken != _components.end() && taken->second != &type) {
        LogWarning("Component type name '" + name + "' registered again; the newer type replaces the older");
        taken->second->Registered = false;
    }
    type.Name = name;
    type.Base = nullptr;
    type.Priority = 0;
    type.Fields.clear();
    type.Registered = true;
    _components[std::move(name)] = &type;
    ++_version;
}

void Registry::AddField(ComponentType& type, std::shared_ptr<const FieldBinding> field) {
    // Adding a field name again replaces the older binding instead of leaving two.
    std::erase_if(type.Fields, [&field](const auto& old) { return old->Name() == field->Name(); });
    type.Fields.push_back(std::move(field));
    ++_version;
}

void Registry::SetBase(ComponentType& type, const ComponentType* base) {
    type.Base = base;
    ++_version;
}

const StringMap<const FieldBinding*>& Registry::FieldsOf(const ComponentType& type) {
    // A new index starts at version 0 while _version starts at 1, so the first request for a type
    // builds it.
    FieldIndex& index = _indexes[&type];
    if (index.Version == _version) {
        return index.ByName;
    }
    index.ByName.clear();
    // Nearest first, so a derived type's field hides a base field of the same name.
    for (const ComponentType* level = &type; level != nullptr; level = level->Base) {
        for (const auto& field : level->Fields) {
            // emplace leaves an existing entry alone, which is what lets the nearest field win.
            index.ByName.emplace(field->Name(), field.get());
        }
    }
    index.Version = _version;
    return index.ByName;
}

} // namespace engine
