#include "engine/content/SceneFile.h"

#include "engine/content/BindContext.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace engine {
namespace {

// Reads the objects of one file into inert trees.
class FileReader {
public:
    explicit FileReader(BindContext& context) : _context(context), _world(World::Current()) {}

    // `defaultName` names an object without "name".
    Object* ReadObject(const nlohmann::json& value, Object* parent, std::string_view defaultName = "Object");

private:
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
    const nlohmann::json* name = nullptr;
    const nlohmann::json* id = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* layer = nullptr;
    const nlohmann::json* transform = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    std::vector<const std::string*> unknown;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json* item = &it.value();
        if (key == "name") {
            name = item;
        } else if (key == "id") {
            id = item;
        } else if (key == "active") {
            active = item;
        } else if (key == "layer") {
            layer = item;
        } else if (key == "transform") {
            transform = item;
        } else if (key == "components") {
            components = item;
        } else if (key == "children") {
            children = item;
        } else {
            unknown.push_back(&key);
        }
    }

    const bool named = name != nullptr && name->is_string();
    Object* object = _world.CreateInert(named ? name->get<std::string>() : std::string(defaultName), parent);
    const std::size_t pathLength = _context.EnterObject(object->Name());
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
    _context.LeaveObject(pathLength);
    return object;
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
    Transform& transform = object.GetTransform();
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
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
        const std::string& key = it.key();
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
            _context.Warning("unknown key '" + key + "'");
        }
    }
    _context.SetComponent({});
}

void FileReader::BindFields(Component& component, const nlohmann::json& fields) {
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

// "Props/Crate.template.json" -> "Crate".
std::string_view ItemName(std::string_view fileName) {
    const auto slash = fileName.rfind('/');
    std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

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
        if (Object* object = reader.ReadObject(root, nullptr)) {
            built.push_back(object);
        }
    }
    context.ResolveReferences();
    return built;
}

Object* SceneFile::BuildTemplate(const nlohmann::json& file, std::string_view fileName, std::string& error) {
    if (!file.is_object()) {
        error = std::string(fileName) + ": expected an object at the top, got " + file.type_name();
        return nullptr;
    }
    const nlohmann::json* root = &file;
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
    Object* built = reader.ReadObject(*root, nullptr, ItemName(fileName));
    context.ResolveReferences();
    return built;
}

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
