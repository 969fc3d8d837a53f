/*
 * Turns scene and template JSON into trees of inert objects in the current world. Text goes
 * through SceneFile::Parse; BuildScene or BuildTemplate then checks the outer shape and gives each
 * top object to a FileReader, which recurses through children and copies templates in. Reading one
 * file shares one BindContext, which carries the place for messages and collects object ids, so
 * ResolveReferences must run after the last object is read. Faults in the outer shape end the
 * build through `error`, while faults inside an object are reported to the context and the rest is
 * still read.
 */
#include "engine/content/SceneFile.h"

#include "engine/content/BindContext.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/storage/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// "Props/Crate.template.json" -> "Crate".
std::string_view ItemName(std::string_view fileName) {
    const auto slash = fileName.rfind('/');
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // Cuts at the first dot, so "Crate.old.json" also gives "Crate"; without a dot, find returns
    // npos and the whole name stays.
    return name.substr(0, name.find('.'));
}

// The object at a "Child/Grandchild" path below `root` (the root itself for ""); the first of
// same-named siblings.
Object* FindByPath(Object& root, std::string_view path) {
    Object* at = &root;
    // Takes one segment per turn: "Arm/Hand" looks for "Arm" under the root, then for "Hand" under
    // that object. It does not go back to a second "Arm" if the first has no "Hand". A trailing
    // slash leaves an empty rest and so changes nothing.
    while (at != nullptr && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& children = at->Children();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [name](const Object* child) { return child->Name() == name; });
        at = found == children.end() ? nullptr : *found;
    }
    return at;
}

// The n-th component of the type or a type derived from it.
Component* NthComponent(const Object& object, const ComponentType& wanted, std::int64_t index) {
    for (const auto& component : object.Components()) {
        for (const ComponentType* type = &component->Type(); type != nullptr; type = type->Base) {
            // The index drops only on a match, because && skips the right side otherwise. With
            // index 1, the first match compares 1 and leaves 0, and the second match is returned.
            if (type == &wanted && index-- == 0) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// The keys an object may have, told apart by length first: a file's objects repeat these few keys
// thousands of times, and a chain of comparisons with C strings takes each one's length anew.
enum class ObjectKey { Name, Id, Active, Layer, Transform, Components, Children, Template, Overrides, Unknown };

// Matching is exact and case-sensitive. A new key needs a line under the case for its own length
// as well as an entry in ObjectKey, or it is reported as unknown.
ObjectKey KeyOfObject(std::string_view key) {
    switch (key.size()) {
    case 2:
        return key == "id" ? ObjectKey::Id : ObjectKey::Unknown;
    case 4:
        return key == "name" ? ObjectKey::Name : ObjectKey::Unknown;
    case 5:
        return key == "layer" ? ObjectKey::Layer : ObjectKey::Unknown;
    case 6:
        return key == "active" ? ObjectKey::Active : ObjectKey::Unknown;
    case 8:
        return key == "children" ? ObjectKey::Children : key == "template" ? ObjectKey::Template : ObjectKey::Unknown;
    case 9:
        return key == "transform" ? ObjectKey::Transform : key == "overrides" ? ObjectKey::Overrides : ObjectKey::Unknown;
    case 10:
        return key == "components" ? ObjectKey::Components : ObjectKey::Unknown;
    default:
        return ObjectKey::Unknown;
    }
}

// Reads the objects of one file into inert trees.
class FileReader {
public:
    // The context is held by reference and must outlive the reader. The world is taken once, so
    // the objects of one reader land in the same world.
    explicit FileReader(BindContext& context) : _context(context), _world(World::Current()) {}

    // `defaultName` names an object without "name".
    Object* ReadObject(const nlohmann::json& value, Object* parent, std::string_view defaultName = "Object");

private:
    // An inert copy of the template named by `path`, or null after logging why there is none.
    Object* Instantiate(const nlohmann::json& path, Object* parent);
    // One entry of an instance's "overrides", found in the copied tree.
    struct Override {
        std::string Path;
        Object* Target = nullptr;
        Component* Overridden = nullptr;
        // These three point into the parsed file, which must outlive the entry. "active" and
        // "enabled" are bound only in ApplyOverride, so a value of the wrong type is reported
        // there.
        const nlohmann::json* Active = nullptr;
        const nlohmann::json* Enabled = nullptr;
        const nlohmann::json* Fields = nullptr;
    };
    void ReadOverrides(Object& instance, const nlohmann::json& overrides);
    std::optional<Override> ResolveOverride(Object& instance, const nlohmann::json& value);
    void ApplyOverride(const Override& entry);
    void ReadId(Object& object, const nlohmann::json& value);
    void ReadLayer(Object& object, const nlohmann::json& value);
    void ReadTransform(Object& object, const nlohmann::json& value);
    void ReadComponent(Object& object, const nlohmann::json& value);
    void BindFields(Component& component, const nlohmann::json& fields);

    // Deeper trees are refused rather than risking the stack on a hostile file.
    static constexpr int MaxDepth = 256;

    BindContext& _context;
    World& _world;
    Registry& _registry = Registry::Instance();
    // Levels of "children" currently open. A root is read at 0 and the deepest accepted object at
    // 255, since ReadObject refuses once the count reaches MaxDepth.
    int _depth = 0;
};

Object* FileReader::ReadObject(const nlohmann::json& value, Object* parent, std::string_view defaultName) {
    if (!value.is_object()) {
        _context.Mismatch("an object", value);
        return nullptr;
    }
    if (_depth >= MaxDepth) {
        _context.Error("objects nested deeper than " + std::to_string(MaxDepth));
        return nullptr;
    }
    // Keys are collected first and handled in a fixed order below, because their order in the
    // object means nothing: nlohmann::json sorts keys by default, so "children" would come before
    // "name" and "template".
    const nlohmann::json* name = nullptr;
    const nlohmann::json* id = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* layer = nullptr;
    const nlohmann::json* transform = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    const nlohmann::json* templatePath = nullptr;
    const nlohmann::json* overrides = nullptr;
    std::vector<const std::string*> unknown;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json* item = &it.value();
        switch (KeyOfObject(key)) {
        case ObjectKey::Name: name = item; break;
        case ObjectKey::Id: id = item; break;
        case ObjectKey::Active: active = item; break;
        case ObjectKey::Layer: layer = item; break;
        case ObjectKey::Transform: transform = item; break;
        case ObjectKey::Components: components = item; break;
        case ObjectKey::Children: children = item; break;
        case ObjectKey::Template: templatePath = item; break;
        case ObjectKey::Overrides: overrides = item; break;
        case ObjectKey::Unknown: unknown.push_back(&key); break;
        }
    }

    // A "name" that is not a string counts as missing here and is reported further down. An object
    // with only {"template": "Props/Crate.template.json"} goes by "Crate" until the template is
    // loaded, and then by the name of the template's root.
    const bool named = name != nullptr && name->is_string();
    std::string objectName = named ? name->get<std::string>() : std::string(defaultName);
    if (!named && templatePath != nullptr && templatePath->is_string()) {
        objectName = ItemName(templatePath->get_ref<const std::string&>());
    }
    // Entered before the template is loaded, so that messages from loading it name this object.
    std::size_t pathLength = _context.EnterObject(objectName);
    Object* object = templatePath == nullptr ? nullptr : Instantiate(*templatePath, parent);
    // A failed template still yields a plain object, so the id, components and children given in
    // the file are not lost with it.
    if (object == nullptr) {
        object = _world.CreateInert(std::move(objectName), parent);
    } else if (named) {
        object->SetName(std::move(objectName));
    } else {
        _context.LeaveObject(pathLength); // named after the template's root
        pathLength = _context.EnterObject(object->Name());
    }
    if (name != nullptr && !named) {
        auto scope = _context.Field("name");
        _context.Mismatch("a string", *name);
    }
    for (const std::string* key : unknown) {
        _context.Warning("unknown key '" + *key + "'");
    }
    if (id != nullptr) {
        ReadId(*object, *id);
    }
    if (active != nullptr) {
        bool isActive = true;
        auto scope = _context.Field("active");
        // SetActive runs only if the value binds, so a bad value leaves the state that came with a
        // template copy in place.
        if (FieldTraits<bool>::Bind(isActive, *active, _context)) {
            object->SetActive(isActive);
        }
    }
    if (layer != nullptr) {
        ReadLayer(*object, *layer);
    }
    if (transform != nullptr) {
        ReadTransform(*object, *transform);
    }
    if (components != nullptr) {
        if (components->is_array()) {
            for (const nlohmann::json& component : *components) {
                ReadComponent(*object, component);
            }
        } else {
            auto scope = _context.Field("components");
            _context.Mismatch("an array", *components);
        }
    }
    if (children != nullptr) {
        if (children->is_array()) {
            // Raised only around the child loop, so siblings share a level. The early returns at
            // the top come before it and leave the count balanced.
            ++_depth;
            for (const nlohmann::json& child : *children) {
                ReadObject(child, object);
            }
            --_depth;
        } else {
            auto scope = _context.Field("children");
            _context.Mismatch("an array", *children);
        }
    }
    if (overrides != nullptr) {
        if (templatePath != nullptr) {
            // Overrides come last so that their paths and component indexes also see the children
            // and components this object adds, and so that an override of "active" on the instance
            // itself wins over the object's own "active" key.
            ReadOverrides(*object, *overrides);
        } else {
            _context.Warning("\"overrides\" apply to a template instance only");
        }
    }
    _context.LeaveObject(pathLength);
    return object;
}

Object* FileReader::Instantiate(const nlohmann::json& path, Object* parent) {
    auto scope = _context.Field("template");
    if (!path.is_string()) {
        _context.Mismatch("a template path", path);
        return nullptr;
    }
    // The shared pointer keeps the template asset alive while its tree is copied. The predicate
    // accepts Template assets only, which the static_cast below relies on.
    const std::shared_ptr<Asset> item = _context.LoadItem(
        path.get<std::string>(), [](const Asset& asset) { return dynamic_cast<const Template*>(&asset) != nullptr; },
        "Template");
    const Object* root = item == nullptr ? nullptr : static_cast<const Template&>(*item).Root();
    return root == nullptr ? nullptr : _world.CopyInert(*root, parent);
}

void FileReader::ReadOverrides(Object& instance, const nlohmann::json& overrides) {
    if (!overrides.is_array()) {
        auto scope = _context.Field("overrides");
        _context.Mismatch("an array", overrides);
        return;
    }
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        // The inner block closes the "overrides" scopes before ApplyOverride runs, since
        // addressing errors belong to the entry but value errors to the overridden object. Each
        // entry is applied before the next is resolved, so of two entries that set the same field
        // the later one wins.
        std::optional<Override> entry;
        {
            auto scope = _context.Field("overrides");
            auto element = _context.Element(i);
            entry = ResolveOverride(instance, overrides[i]);
        }
        if (entry) {
            ApplyOverride(*entry);
        }
    }
}

// {"object": path below the instance, "active": bool} and/or {"component": type, "index": n,
// "enabled": bool, "fields": {...}}: the named fields replace the template's values, the rest
// keep them (a record names only the members it changes).
std::optional<FileReader::Override> FileReader::ResolveOverride(Object& instance, const nlohmann::json& value) {
    if (!value.is_object()) {
        _context.Mismatch("an object", value);
        return std::nullopt;
    }
    Override entry;
    const ComponentType* type = nullptr;
    std::int64_t index = 0;
    // The loop only collects; the object and component are looked up after it, because in sorted
    // order "component" and "index" arrive before "object". A malformed "object", "component",
    // "index" or "fields" drops the whole entry, so a half-read address cannot change the wrong
    // object. An unknown key only warns.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        auto scope = _context.Field(key);
        if (key == "object") {
            if (!it->is_string()) {
                _context.Mismatch("a path", *it);
                return std::nullopt;
            }
            entry.Path = it->get<std::string>();
        } else if (key == "component") {
            if (!it->is_string()) {
                _context.Mismatch("a component type name", *it);
                return std::nullopt;
            }
            type = _registry.FindComponent(it->get_ref<const std::string&>());
            if (type == nullptr) {
                _context.Error("unknown component type '" + it->get<std::string>() + "'");
                return std::nullopt;
            }
        } else if (key == "index") {
            // Unsigned numbers too large for int64 turn negative in the conversion, so they are
            // refused here as well.
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0) {
                _context.Error("expected a non-negative integer, got " + it->dump());
                return std::nullopt;
            }
            index = it->get<std::int64_t>();
        } else if (key == "fields") {
            if (!it->is_object()) {
                _context.Mismatch("an object", *it);
                return std::nullopt;
            }
            entry.Fields = &*it;
        } else if (key == "active") {
            entry.Active = &*it;
        } else if (key == "enabled") {
            entry.Enabled = &*it;
        } else {
            _context.Warning("unknown key");
        }
    }
    entry.Target = FindByPath(instance, entry.Path);
    if (entry.Target == nullptr) {
        _context.Error("no object '" + entry.Path + "' in the instance");
        return std::nullopt;
    }
    if (type == nullptr) {
        // "active" belongs to the object and so works without a component. An "index" without a
        // component has no effect.
        if (entry.Enabled != nullptr || entry.Fields != nullptr) {
            _context.Error("\"enabled\" and \"fields\" need a \"component\"");
            return std::nullopt;
        }
        return entry;
    }
    // "component" may name a base type: with "index" 1, the second component that is of that type
    // or derives from it is taken.
    entry.Overridden = NthComponent(*entry.Target, *type, index);
    if (entry.Overridden == nullptr) {
        _context.Error("'" + entry.Target->Name() + "' has no " + type->Name +
                       (index != 0 ? " at index " + std::to_string(index) : std::string()));
        return std::nullopt;
    }
    return entry;
}

// Messages name the overridden object, as if its values were read in place.
void FileReader::ApplyOverride(const Override& entry) {
    // The size is saved by hand because EnterObject is skipped for an empty path, where the
    // messages already name the instance.
    const std::size_t pathLength = _context.ObjectPath().size();
    if (!entry.Path.empty()) {
        _context.EnterObject(entry.Path);
    }
    if (entry.Active != nullptr) {
        bool active = true;
        auto scope = _context.Field("active");
        if (FieldTraits<bool>::Bind(active, *entry.Active, _context)) {
            entry.Target->SetActive(active);
        }
    }
    if (Component* component = entry.Overridden) {
        // Uses the component's actual type, which may derive from the one the override named.
        // BindFields does the same, so fields of the derived type can be set too.
        _context.SetComponent(component->Type().Name);
        if (entry.Enabled != nullptr) {
            bool enabled = true;
            auto scope = _context.Field("enabled");
            if (FieldTraits<bool>::Bind(enabled, *entry.Enabled, _context)) {
                component->SetEnabled(enabled);
            }
        }
        if (entry.Fields != nullptr) {
            BindFields(*component, *entry.Fields);
        }
        _context.SetComponent({});
    }
    _context.LeaveObject(pathLength);
}

void FileReader::ReadId(Object& object, const nlohmann::json& value) {
    auto scope = _context.Field("id");
    if (!value.is_number_integer()) {
        _context.Mismatch("an integer", value);
        return;
    }
    _context.AddObject(value.get<std::int64_t>(), object);
}

void FileReader::ReadLayer(Object& object, const nlohmann::json& value) {
    auto scope = _context.Field("layer");
    // A layer can be given by name or by number. An unknown name moves the object to layer 0 even
    // if its template had another layer, while a number that fails to bind leaves the layer as it
    // was.
    if (value.is_string()) {
        const int layer = _world.LayerByName(value.get_ref<const std::string&>());
        if (layer < 0) {
            _context.Warning("unknown layer '" + value.get<std::string>() + "', using layer 0");
        }
        object.SetLayer(layer < 0 ? 0 : layer);
        return;
    }
    int layer = 0;
    if (FieldTraits<int>::Bind(layer, value, _context)) {
        object.SetLayer(layer);
    }
}

void FileReader::ReadTransform(Object& object, const nlohmann::json& value) {
    auto scope = _context.Field("transform");
    if (!value.is_object()) {
        _context.Mismatch("an object", value);
        return;
    }
    // Only the parts named are set, so a template instance with just "position" keeps the
    // template's rotation and scale. The values are local, that is, relative to the parent.
    Transform& transform = object.GetTransform();
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string_view key = it.key();
        auto part = _context.Field(key);
        if (key == "position") {
            Vector3 position;
            if (FieldTraits<Vector3>::Bind(position, *it, _context)) {
                transform.SetLocalPosition(position);
            }
        } else if (key == "rotation") {
            Quaternion rotation;
            if (FieldTraits<Quaternion>::Bind(rotation, *it, _context)) {
                transform.SetLocalRotation(rotation);
            }
        } else if (key == "scale") {
            Vector3 scale;
            if (FieldTraits<Vector3>::Bind(scale, *it, _context)) {
                transform.SetLocalScale(scale);
            }
        } else {
            _context.Warning("unknown key");
        }
    }
}

void FileReader::ReadComponent(Object& object, const nlohmann::json& value) {
    if (!value.is_object()) {
        auto scope = _context.Field("components");
        _context.Mismatch("an object", value);
        return;
    }
    // The type is looked up ahead of the other keys, because the component must exist before
    // "enabled" or "fields" can be applied to it.
    const auto typeName = value.find("type");
    if (typeName == value.end() || !typeName->is_string()) {
        _context.Error("a component needs a \"type\" name");
        return;
    }
    const ComponentType* type = _registry.FindComponent(typeName->get_ref<const std::string&>());
    if (type == nullptr) {
        _context.Error("unknown component type '" + typeName->get<std::string>() + "'");
        return;
    }
    // The checks on the type come before AddComponent, so an entry they refuse leaves the object
    // as it was.
    if (type->Create == nullptr) {
        _context.Error("component type '" + type->Name + "' cannot be made from content");
        return;
    }
    Component* component = object.AddComponent(*type).Get();
    if (component == nullptr) {
        return;
    }
    _context.SetComponent(type->Name);
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string_view key = it.key();
        if (key == "type") {
            continue;
        }
        if (key == "fields") {
            if (it->is_object()) {
                BindFields(*component, *it);
            } else {
                auto scope = _context.Field("fields");
                _context.Mismatch("an object", *it);
            }
        } else if (key == "enabled") {
            bool enabled = true;
            auto scope = _context.Field("enabled");
            if (FieldTraits<bool>::Bind(enabled, *it, _context)) {
                component->SetEnabled(enabled);
            }
        } else {
            _context.Warning("unknown key '" + std::string(key) + "'");
        }
    }
    _context.SetComponent({});
}

void FileReader::BindFields(Component& component, const nlohmann::json& fields) {
    // This refers to the registry's own cached index, so component types must not be registered or
    // changed while the loop runs.
    const StringMap<const FieldBinding*>& bindings = _registry.FieldsOf(component.Type());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        const auto found = bindings.find(key);
        if (found == bindings.end()) {
            _context.Warning("unknown field '" + key + "'");
            continue;
        }
        auto scope = _context.Field(found->first);
        found->second->Bind(component, it.value(), _context);
    }
}

// The number must equal SceneFile::Format exactly: lower and higher ones are refused alike, and so
// is a number written as a string or with a fraction.
bool CheckFormat(const nlohmann::json& file, std::string_view fileName, std::string& error) {
    const auto format = file.find("format");
    if (format == file.end()) {
        error = std::string(fileName) + ": no \"format\"";
        return false;
    }
    if (!format->is_number_integer() || format->get<std::int64_t>() != SceneFile::Format) {
        error = std::string(fileName) + ": format " + format->dump() + " is not supported (expected " +
                std::to_string(SceneFile::Format) + ")";
        return false;
    }
    return true;
}

void WarnUnknownKeys(const nlohmann::json& file, std::string_view fileName, std::string_view content) {
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() != "format" && it.key() != content) {
            LogWarning(std::string(fileName) + ": unknown key '" + it.key() + "'");
        }
    }
}

} // namespace

std::optional<nlohmann::json> SceneFile::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    // A null from the quick reader is not yet an error. The full parser then reads the text again
    // and either succeeds or supplies the message, so `error` is set only when both have failed.
    if (std::optional<nlohmann::json> quick = JsonReader::Parse(text)) {
        return quick;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& failure) {
        // The parser's text names the position ("parse error at line 3, column 7: ...").
        error = std::string(fileName) + " is not valid JSON: " + failure.what();
        return std::nullopt;
    }
}

std::optional<std::vector<Object*>> SceneFile::BuildScene(const nlohmann::json& file, std::string_view fileName,
                                                          std::string& error) {
    // The shape checks come before a reader exists, so a file that fails them creates no objects.
    if (!file.is_object()) {
        error = std::string(fileName) + ": expected an object at the top, got " + file.type_name();
        return std::nullopt;
    }
    if (!CheckFormat(file, fileName, error)) {
        return std::nullopt;
    }
    const auto roots = file.find("roots");
    if (roots == file.end() || !roots->is_array()) {
        error = std::string(fileName) + ": no \"roots\" array";
        return std::nullopt;
    }
    WarnUnknownKeys(file, fileName, "roots");
    BindContext context{std::string(fileName)};
    FileReader reader(context);
    std::vector<Object*> built;
    built.reserve(roots->size());
    for (const nlohmann::json& root : *roots) {
        // A root that is not an object gives null and is skipped after being reported, so the
        // result can be shorter than "roots". An empty array gives an empty list, which is not a
        // failure.
        if (Object* object = reader.ReadObject(root, nullptr)) {
            built.push_back(object);
        }
    }
    // Runs after the last root, so that a reference in the first root may name an id given in the
    // last.
    context.ResolveReferences();
    return built;
}

Object* SceneFile::BuildTemplate(const nlohmann::json& file, std::string_view fileName, std::string& error) {
    if (!file.is_object()) {
        error = std::string(fileName) + ": expected an object at the top, got " + file.type_name();
        return nullptr;
    }
    const nlohmann::json* root = &file;
    // A template may be a bare object such as {"name": "Crate"}, read without a format check, or
    // be wrapped with "format" and "root". Either of these two keys selects the wrapped form,
    // which then needs both.
    const bool wrapped = file.contains("root") || file.contains("format");
    if (wrapped) {
        if (!CheckFormat(file, fileName, error)) {
            return nullptr;
        }
        const auto found = file.find("root");
        if (found == file.end() || !found->is_object()) {
            error = std::string(fileName) + ": no \"root\" object";
            return nullptr;
        }
        WarnUnknownKeys(file, fileName, "root");
        root = &*found;
    }
    BindContext context{std::string(fileName)};
    FileReader reader(context);
    // The value is known to be an object and the depth is 0, so ReadObject returns an object here,
    // and a null from this function comes with `error` set. The file name supplies the root's name
    // only if the root has neither a string "name" nor a string "template":
    // "Props/Crate.template.json" then gives "Crate".
    Object* built = reader.ReadObject(*root, nullptr, ItemName(fileName));
    context.ResolveReferences();
    return built;
}

// Logs the error that BuildScene would otherwise leave to its caller; the returned roots are still
// inert.
std::optional<std::vector<Object*>> SceneFile::Instantiate(const nlohmann::json& file, std::string_view fileName) {
    std::string error;
    auto roots = BuildScene(file, fileName, error);
    if (!roots) {
        LogError(error);
    }
    return roots;
}

Object* SceneFile::InstantiateTemplate(const nlohmann::json& file, std::string_view fileName) {
    std::string error;
    Object* root = BuildTemplate(file, fileName, error);
    if (root == nullptr) {
        LogError(error);
    }
    return root;
}

} // namespace engine
