/*
 * Keeps a material's values and texture tilings in small lists keyed by property, beside the name
 * of a shader that is looked up whenever it is needed. A read tries the value set, then the
 * shader's declared default, then a fixed fallback. Later writes pass through Set, ScaleOffsetOf
 * or SetShader, which take a new change stamp. For files, Load passes the text to Parse, which
 * settles the shader first and then gives each entry to BindProperty, to be checked against the
 * shader's declaration and written with the same public setters that other code uses.
 */
#include "engine/render/Material.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

constexpr Vector4 IdentityScaleOffset{1, 1, 0, 0};

// Made from its name once, on first use, rather than at each main texture call.
MaterialProperty MainTex() {
    static const MaterialProperty mainTex("_MainTex");
    return mainTex;
}

std::string Number(float value) { return Format("{0}", value); }

std::string Describe(const Material::Value& value) {
    struct Visitor {
        std::string operator()(float v) const { return "float(" + Number(v) + ")"; }
        std::string operator()(const Colour& c) const {
            return "colour(" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + ")";
        }
        std::string operator()(const Vector4& v) const {
            return "vector(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ", " + Number(v.w) + ")";
        }
        std::string operator()(const std::shared_ptr<Texture>& t) const {
            return t ? "texture(" + t->Path() + ")" : std::string("texture(none)");
        }
    };
    return std::visit(Visitor{}, value);
}

// A shader holds each default as four numbers: a float takes x alone, and a colour takes x, y, z,
// w as r, g, b, a. A texture's default is a null pointer that still has the texture type, so a
// typed read finds it and returns none.
Material::Value DefaultOf(const ShaderProperty& property) {
    switch (property.Kind) {
    case ShaderPropertyKind::Float:
        return property.Default.x;
    case ShaderPropertyKind::Colour:
        return Colour(property.Default.x, property.Default.y, property.Default.z, property.Default.w);
    case ShaderPropertyKind::Vector:
        return property.Default;
    case ShaderPropertyKind::Texture:
        break;
    }
    return std::shared_ptr<Texture>();
}

// Entries the array leaves out keep their part of fill: [1, 0.5, 0] with fill (0, 0, 0, 1) gives
// (1, 0.5, 0, 1). One entry that isn't a number rejects the whole array. maxCount must not exceed
// 4, the size of parts.
std::optional<Vector4> ReadNumbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, Vector4 fill) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return std::nullopt;
    }
    float parts[4] = {fill.x, fill.y, fill.z, fill.w};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return std::nullopt;
        }
        parts[i] = value[i].get<float>();
    }
    return Vector4(parts[0], parts[1], parts[2], parts[3]);
}

// Binds one "properties" entry; false (after logging) when it is skipped.
bool BindProperty(Material& material, const Shader& shader, const std::string& name, const nlohmann::json& value,
                  const std::string& where) {
    // Tiling of a declared texture: "_MainTex_ST", "_MainTex_Offset", "_MainTex_Scale".
    for (const char* suffix : {"_ST", "_Offset", "_Scale"}) {
        const std::string_view tail(suffix);
        // The name must be longer than the suffix, so that a texture name is left once the suffix
        // is cut off.
        if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
            continue;
        }
        const std::string texture = name.substr(0, name.size() - tail.size());
        const ShaderProperty* declared = shader.Find(texture);
        // The suffix means tiling only after a declared texture's name. Otherwise the name goes on
        // to the ordinary lookup below, so a shader can declare a float whose name happens to end
        // in "_Scale".
        if (declared == nullptr || declared->Kind != ShaderPropertyKind::Texture) {
            continue;
        }
        // Starts from the current tiling because "_Offset" and "_Scale" each replace only half of
        // it: a scale of [2, 3] over (1, 1, 0.5, 0) gives (2, 3, 0.5, 0).
        Vector4 st = material.GetTextureScaleOffset(texture);
        const std::optional<Vector4> numbers = ReadNumbers(value, tail == "_ST" ? 4 : 2, tail == "_ST" ? 4 : 2, {});
        if (!numbers) {
            LogError(where + ": property '" + name + "' needs " + (tail == "_ST" ? "4" : "2") + " numbers");
            return false;
        }
        if (tail == "_ST") {
            st = *numbers;
        } else if (tail == "_Offset") {
            st.z = numbers->x;
            st.w = numbers->y;
        } else {
            st.x = numbers->x;
            st.y = numbers->y;
        }
        material.SetTextureScaleOffset(texture, st);
        return true;
    }
    const ShaderProperty* declared = shader.Find(name);
    if (declared == nullptr) {
        LogError(where + ": shader '" + shader.Name + "' has no property '" + name + "'");
        return false;
    }
    switch (declared->Kind) {
    case ShaderPropertyKind::Float:
        if (!value.is_number()) {
            LogError(where + ": property '" + name + "' needs a number");
            return false;
        }
        material.SetFloat(name, value.get<float>());
        return true;
    case ShaderPropertyKind::Colour: {
        // A string that doesn't parse falls through to ReadNumbers, which refuses anything but an
        // array, so both bad forms end in the one error below.
        if (value.is_string()) {
            if (const std::optional<Colour> parsed = Colour::Parse(value.get<std::string>())) {
                material.SetColour(name, *parsed);
                return true;
            }
        }
        const std::optional<Vector4> numbers = ReadNumbers(value, 3, 4, {0, 0, 0, 1});
        if (!numbers) {
            LogError(where + ": property '" + name + "' needs a colour ([r, g, b, a] or \"#RRGGBB\")");
            return false;
        }
        material.SetColour(name, Colour(numbers->x, numbers->y, numbers->z, numbers->w));
        return true;
    }
    case ShaderPropertyKind::Vector: {
        // Missing components become 0, so [2] binds (2, 0, 0, 0).
        const std::optional<Vector4> numbers = ReadNumbers(value, 1, 4, {});
        if (!numbers) {
            LogError(where + ": property '" + name + "' needs 1 to 4 numbers");
            return false;
        }
        material.SetVector(name, *numbers);
        return true;
    }
    case ShaderPropertyKind::Texture: {
        // An explicit null is stored as a set value, so it shows up in Values() as no texture.
        if (value.is_null()) {
            material.SetTexture(name, nullptr);
            return true;
        }
        const std::optional<std::string> path = Json::GetString(value, "asset");
        if (!path) {
            LogError(where + ": property '" + name + "' needs {\"asset\": \"path\"}");
            return false;
        }
        std::shared_ptr<Texture> texture = ContentStore::Instance().Load<Texture>(*path);
        // The property stays unset here, so reads go on giving the shader's default.
        if (texture == nullptr) {
            LogError(where + ": property '" + name + "': no texture '" + *path + "'");
            return false;
        }
        material.SetTexture(name, std::move(texture));
        return true;
    }
    }
    return false;
}

} // namespace

Material::Material(std::string path, std::string shader) : Asset(std::move(path)), _shader(std::move(shader)) {}

// The change stamp isn't copied: its member initialiser runs, so the copy gets a new stamp of its
// own. Textures are shared with the source, not duplicated.
Material::Material(const Material& other)
    : Asset(other.Path()), _shader(other._shader), _values(other._values), _scaleOffsets(other._scaleOffsets) {}

void Material::SetShader(std::string shader) {
    if (Shaders::Find(shader) == nullptr) {
        LogError("Material " + Name() + ": unknown shader '" + shader + "'");
    }
    // Values and tilings set earlier stay; only the defaults behind unset properties now come from
    // the new shader.
    _shader = std::move(shader);
    Stamp();
}

bool Material::HasProperty(std::string_view name) const {
    const engine::Shader* shader = GetShader();
    return shader != nullptr && shader->Find(name) != nullptr;
}

bool Material::HasProperty(std::string_view name, ShaderPropertyKind kind) const {
    const engine::Shader* shader = GetShader();
    const ShaderProperty* property = shader == nullptr ? nullptr : shader->Find(name);
    return property != nullptr && property->Kind == kind;
}

template <class T>
void Material::Set(MaterialProperty property, T value) {
    // Stamped without comparing values, so setting an equal value counts as a change too.
    Stamp();
    for (auto& [held, current] : _values) {
        if (held != property) {
            continue;
        }
        if (T* same = std::get_if<T>(&current)) {
            *same = std::move(value);
        } else {
            // The property held another kind: the new value replaces it in the same slot, and
            // reads of the old kind no longer find it.
            current = std::move(value);
        }
        return;
    }
    _values.emplace_back(property, std::move(value));
}

// The template's body is only in this source file while the header's inline setters call it, so
// each kind in Value needs its instantiation here, or code elsewhere won't link.
template void Material::Set<float>(MaterialProperty, float);
template void Material::Set<Colour>(MaterialProperty, Colour);
template void Material::Set<Vector4>(MaterialProperty, Vector4);
template void Material::Set<std::shared_ptr<Texture>>(MaterialProperty, std::shared_ptr<Texture>);

// The pointer leads into the vector, so it holds only until a new property is added.
const Material::Value* Material::Find(MaterialProperty property) const {
    for (const auto& [held, value] : _values) {
        if (held == property) return &value;
    }
    return nullptr;
}

// A value of another kind than asked for reads as the shader's default, like an unset one.
template <class T>
T Material::Read(MaterialProperty property, T fallback) const {
    if (const Value* value = Find(property)) {
        if (const T* typed = std::get_if<T>(value)) {
            return *typed;
        }
    }
    // An unknown shader has no defaults to offer, so the caller's fallback is returned. The same
    // happens when the declared kind differs: GetFloat on an unset colour property gives 0.
    if (const Shader* shader = GetShader()) {
        if (const ShaderProperty* declared = shader->Find(property.Name())) {
            const Value made = DefaultOf(*declared);
            if (const T* typed = std::get_if<T>(&made)) {
                return *typed;
            }
        }
    }
    return fallback;
}

float Material::GetFloat(MaterialProperty property) const { return Read<float>(property, 0.0f); }
Colour Material::GetColour(MaterialProperty property) const { return Read<Colour>(property, Colour::White); }
Vector4 Material::GetVector(MaterialProperty property) const { return Read<Vector4>(property, Vector4::Zero); }
std::shared_ptr<Texture> Material::GetTexture(MaterialProperty property) const {
    return Read<std::shared_ptr<Texture>>(property, nullptr);
}

// Reading an unset tiling adds no entry and takes no stamp, unlike ScaleOffsetOf.
Vector4 Material::GetTextureScaleOffset(MaterialProperty texture) const {
    for (const auto& [held, st] : _scaleOffsets) {
        if (held == texture) return st;
    }
    return IdentityScaleOffset;
}

// The stamp is taken before the caller writes through the reference. Use the reference at once:
// adding another texture's tiling may move the entries and leave it dangling.
Vector4& Material::ScaleOffsetOf(MaterialProperty texture) {
    Stamp();
    for (auto& [held, st] : _scaleOffsets) {
        if (held == texture) return st;
    }
    return _scaleOffsets.emplace_back(texture, IdentityScaleOffset).second;
}

std::map<std::string, Material::Value, std::less<>> Material::Values() const {
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [property, value] : _values) values.emplace(property.Name(), value);
    return values;
}

std::map<std::string, Vector4, std::less<>> Material::TextureScaleOffsets() const {
    std::map<std::string, Vector4, std::less<>> offsets;
    for (const auto& [texture, st] : _scaleOffsets) offsets.emplace(texture.Name(), st);
    return offsets;
}

std::shared_ptr<Texture> Material::MainTexture() const { return GetTexture(MainTex()); }

void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTex(), std::move(texture)); }

Vector2 Material::MainTextureOffset() const {
    const Vector4 st = GetTextureScaleOffset(MainTex());
    return {st.z, st.w};
}

void Material::SetMainTextureOffset(Vector2 offset) {
    Vector4& st = ScaleOffsetOf(MainTex());
    st.z = offset.x;
    st.w = offset.y;
}

Vector2 Material::MainTextureScale() const {
    const Vector4 st = GetTextureScaleOffset(MainTex());
    return {st.x, st.y};
}

void Material::SetMainTextureScale(Vector2 scale) {
    Vector4& st = ScaleOffsetOf(MainTex());
    st.x = scale.x;
    st.y = scale.y;
}

// Lines are gathered in a map by name, defaults first, so a set value replaces its default's line
// and the output is sorted. Set values the shader doesn't declare are listed as well, while a
// tiling appears only once it has been set.
std::string Material::Dump() const {
    std::map<std::string, std::string, std::less<>> lines;
    if (const engine::Shader* shader = GetShader()) {
        for (const ShaderProperty& property : shader->Properties) {
            lines[property.Name] = Describe(DefaultOf(property));
        }
    }
    for (const auto& [property, value] : _values) {
        lines[property.Name()] = Describe(value);
    }
    for (const auto& [texture, st] : _scaleOffsets) {
        lines[texture.Name() + "_ST"] = Describe(st);
    }
    std::string text = "Material " + Name() + " (" + _shader + ")\n";
    for (const auto& [name, value] : lines) {
        text += name + " = " + value + "\n";
    }
    return text;
}

std::shared_ptr<Asset> Material::Load(const std::string& filePath, const std::string& itemPath) {
    const ReadResult text = Files::ReadAll(filePath);
    if (!text) {
        LogError(itemPath + ".mat.json: couldn't be read");
        return nullptr;
    }
    return Parse(text.Bytes, itemPath, itemPath + ".mat.json");
}

// Gives null when the text isn't a JSON object or its shader is missing or unknown. Past that
// point faults are only logged, and the material is returned with whatever could be bound.
std::shared_ptr<Material> Material::Parse(std::string_view text, const std::string& itemPath, const std::string& fileName) {
    const std::optional<nlohmann::json> file = Json::Parse(text);
    if (!file || !file->is_object()) {
        LogError(fileName + ": not a JSON object");
        return nullptr;
    }
    const std::optional<std::string> shaderName = Json::GetString(*file, "shader");
    if (!shaderName) {
        LogError(fileName + ": no \"shader\" name");
        return nullptr;
    }
    // Stricter than SetShader, which keeps an unknown name: without the declarations no entry
    // could be checked.
    const Shader* shader = Shaders::Find(*shaderName);
    if (shader == nullptr) {
        LogError(fileName + ": unknown shader '" + *shaderName + "'");
        return nullptr;
    }
    auto material = std::make_shared<Material>(itemPath, *shaderName);
    const nlohmann::json* properties = Json::Find(*file, "properties");
    if (properties == nullptr) {
        return material;
    }
    if (!properties->is_object()) {
        LogError(fileName + ": \"properties\" is not an object");
        return material;
    }
    // nlohmann::json walks an object's keys in sorted order, not file order. If a texture has all
    // three tiling keys, "_ST" therefore overwrites what "_Offset" set, and "_Scale" then replaces
    // the scale.
    for (const auto& [name, value] : properties->items()) {
        // The result is ignored because BindProperty has already logged the reason, and one bad
        // entry shouldn't stop the rest.
        BindProperty(*material, *shader, name, value, fileName);
    }
    return material;
}

} // namespace engine
