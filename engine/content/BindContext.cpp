/*
 * Tracks where a reader is inside one content file and connects the references in that file to its
 * objects once they exist. Objects, a component and field steps are pushed as reading goes down,
 * and Location turns them into the prefix of log messages. References take two phases:
 * QueueReference checks the JSON and keeps the request, then ResolveReferences looks up the ids
 * registered by AddObject and assigns the slots, so it has to run after the last AddObject. Assets
 * skip the queue and come from ContentStore at once.
 */
#include "engine/content/BindContext.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string PathOf(const Object& object) {
    if (object.Parent() == nullptr) {
        return object.Name();
    }
    return PathOf(*object.Parent()) + "/" + object.Name();
}

// The n-th component of the named type (or a type derived from it), or without a name the first
// component the field accepts.
Component* FindTarget(const Object& object, const PendingReference& reference) {
    // Counts matches only, not components: with types A, B, A, the name A and index 1, the first A
    // raises it to 1, B is passed over and the second A is returned.
    int seen = 0;
    for (const auto& component : object.Components()) {
        bool matches = false;
        if (reference.Named == nullptr) {
            matches = reference.Accepts(*component);
        } else {
            for (const ComponentType* type = &component->Type(); type != nullptr; type = type->Base) {
                matches = matches || type == reference.Named;
            }
        }
        if (matches && seen++ == reference.Index) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace

BindContext::BindContext(std::string fileName) : _fileName(std::move(fileName)) { _steps.reserve(8); }

// Returns the length before the append, which LeaveObject cuts back to: entering "Child" under
// "Root" gives "Root/Child" and returns 4. Scopes must therefore be left in reverse order.
std::size_t BindContext::EnterObject(std::string_view name) {
    const std::size_t length = _objectPath.size();
    if (length != 0) {
        _objectPath += '/';
    }
    _objectPath += name;
    return length;
}

void BindContext::LeaveObject(std::size_t pathLength) { _objectPath.resize(pathLength); }

// The returned scope pops the step when it is destroyed, so the caller has to keep it in a
// variable while reading the value.
BindContext::FieldScope BindContext::Field(std::string_view name) {
    _steps.push_back(Step{name, 0, false});
    return FieldScope(*this);
}

BindContext::FieldScope BindContext::Element(std::size_t index) {
    _steps.push_back(Step{{}, index, true});
    return FieldScope(*this);
}

std::string BindContext::Location() const {
    std::string location = _fileName;
    if (!_objectPath.empty()) {
        location += ": ";
        location += _objectPath;
    }
    if (_component.empty() && _steps.empty()) {
        return location;
    }
    location += ": ";
    location += _component;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const Step& step = _steps[i];
        if (step.IsIndex) {
            location += '[' + std::to_string(step.Index) + ']';
            continue;
        }
        // The first field gets a dot only when a component name stands before it, so a field of
        // the object itself reads "file: Root: Field".
        if (i != 0 || !_component.empty()) {
            location += '.';
        }
        location += step.Name;
    }
    return location;
}

void BindContext::Warning(std::string_view message) const { LogWarning(Location() + ": " + std::string(message)); }

void BindContext::Error(std::string_view message) const { LogError(Location() + ": " + std::string(message)); }

// The result is false in every case, so a reader can log and fail in one return statement.
bool BindContext::Mismatch(std::string_view expected, const nlohmann::json& got) const {
    Error("expected " + std::string(expected) + ", got " + got.type_name());
    return false;
}

bool BindContext::AddObject(std::int64_t id, Object& object) {
    // emplace leaves an existing entry alone, so on a duplicate the first object keeps the id and
    // references still lead to it.
    const auto [at, added] = _objects.emplace(id, &object);
    if (!added) {
        Error("id " + std::to_string(id) + " is already used by '" + PathOf(*at->second) + "'");
    }
    return added;
}

Object* BindContext::FindObject(std::int64_t id) const {
    const auto found = _objects.find(id);
    return found == _objects.end() ? nullptr : found->second;
}

// The caller fills in the slot, the functions and the field type; this adds the id, the optional
// type and index, and the location. A reference is queued only when all of its known keys are
// valid, while unknown keys just warn.
bool BindContext::QueueReference(const nlohmann::json& value, PendingReference reference) {
    if (!value.is_object()) {
        return Mismatch(reference.Accepts == nullptr ? "{\"obj\": id}" : "{\"obj\": id, \"comp\": type}", value);
    }
    const auto object = value.find("obj");
    if (object == value.end() || !object->is_number_integer()) {
        Error("a reference needs an integer \"obj\" id");
        return false;
    }
    reference.ObjectId = object->get<std::int64_t>();
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (key == "obj") {
            continue;
        }
        if (reference.Accepts == nullptr) {
            Warning("unknown key '" + key + "' in an object reference");
        } else if (key == "comp") {
            if (!it->is_string()) {
                return Mismatch("a component type name for \"comp\"", *it);
            }
            reference.Named = Registry::Instance().FindComponent(it->get_ref<const std::string&>());
            if (reference.Named == nullptr) {
                Error("unknown component type '" + it->get<std::string>() + "' in a reference");
                return false;
            }
        } else if (key == "index") {
            // The type is tested before the value is read, and the range before it is narrowed to
            // int. The largest index accepted is 1048576.
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1 << 20) {
                Error("\"index\" must be a small non-negative integer");
                return false;
            }
            reference.Index = it->get<int>();
        } else {
            Warning("unknown key '" + key + "' in a component reference");
        }
    }
    // Taken now because the field scopes will have been popped by the time the reference is
    // resolved.
    reference.Where = Location();
    _references.push_back(std::move(reference));
    return true;
}

void BindContext::ResolveReferences() {
    for (const PendingReference& reference : _references) {
        Resolve(reference);
    }
    // Emptied so that a second call does not write to the same slots again.
    _references.clear();
}

// Every failure here logs and returns before Assign, which leaves the slot as it was.
void BindContext::Resolve(const PendingReference& reference) const {
    Object* object = FindObject(reference.ObjectId);
    if (object == nullptr) {
        LogError(reference.Where + ": no object with id " + std::to_string(reference.ObjectId) + " in the file");
        return;
    }
    if (reference.Accepts == nullptr) {
        reference.Assign(reference.Slot, object);
        return;
    }
    Component* target = FindTarget(*object, reference);
    const std::string& wanted = reference.Named != nullptr ? reference.Named->Name : reference.FieldType->Name;
    if (target == nullptr) {
        const std::string at = reference.Index != 0 ? " at index " + std::to_string(reference.Index) : std::string();
        LogError(reference.Where + ": object '" + PathOf(*object) + "' has no " + wanted + at);
        return;
    }
    // Matters when the content names a type: FindTarget then compares type names only, and the
    // named type need not fit the field. Without a name, Accepts has already chosen the target.
    if (!reference.Accepts(*target)) {
        LogError(reference.Where + ": " + target->Type().Name + " on '" + PathOf(*object) + "' is not a " +
                 reference.FieldType->Name);
        return;
    }
    reference.Assign(reference.Slot, target);
}

std::shared_ptr<Asset> BindContext::LoadAsset(const nlohmann::json& value, bool (*isType)(const Asset& item),
                                             std::string_view typeName) {
    if (value.is_null()) {
        return nullptr;
    }
    const auto path = value.is_object() ? value.find("asset") : value.end();
    // The order of the tests keeps the iterator from being read when the value is no object or has
    // no "asset" key.
    if (!value.is_object() || path == value.end() || !path->is_string()) {
        Mismatch("{\"asset\": path}", value);
        return nullptr;
    }
    return LoadItem(path->get_ref<const std::string&>(), isType, typeName);
}

std::shared_ptr<Asset> BindContext::LoadItem(const std::string& itemPath, bool (*isType)(const Asset& item),
                                            std::string_view typeName) {
    ContentStore& store = ContentStore::Instance();
    std::shared_ptr<Asset> item = store.Find(itemPath, isType);
    if (item == nullptr) {
        // Asked before Contains, which is also true for an item that is still loading. Find skips
        // such an item, so a template whose field names the template itself ends up here.
        if (store.IsLoading(itemPath)) {
            Error("content item '" + itemPath + "' refers to itself");
        } else if (store.Contains(itemPath)) {
            Error("content item '" + itemPath + "' is not a " + std::string(typeName));
        } else {
            Error("no content item '" + itemPath + "'");
        }
    }
    return item;
}

} // namespace engine
