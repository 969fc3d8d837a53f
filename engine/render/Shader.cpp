/*
 * Holds the table of shader descriptions by name: their properties with defaults, blend mode,
 * flags and optional GLSL source. The table starts with the built-ins, and the first lookup under
 * a content root merges that root's shaders.json and then its ShaderAsset folder over them, a
 * later entry replacing an earlier one of the same name. Find and Names trigger that merge, while
 * LoadTable and Add write directly. JSON goes through Parse, which logs what it cannot use. Reset
 * puts the built-ins back and forgets the root, so the next lookup merges again.
 */
#include "engine/render/Shader.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/render/ShaderAsset.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

ShaderProperty Float(std::string name, float value = 0) {
    return {std::move(name), ShaderPropertyKind::Float, {value, 0, 0, 0}};
}
ShaderProperty Colour(std::string name, float r = 1, float g = 1, float b = 1, float a = 1) {
    return {std::move(name), ShaderPropertyKind::Colour, {r, g, b, a}};
}
ShaderProperty Texture(std::string name) { return {std::move(name), ShaderPropertyKind::Texture, {}}; }

std::vector<Shader> BuiltIns() {
    std::vector<Shader> shaders;
    shaders.push_back({"Unlit/Texture", {Texture("_MainTex"), Colour("_Color")}, true, BlendMode::Opaque, false});
    shaders.push_back({"Unlit/VertexColour", {Texture("_MainTex")}, false, BlendMode::Opaque, true});
    shaders.push_back({"Hsv/Plain",
                       {Texture("_MainTex"), Float("_HueShift"), Float("_Sat", 1), Float("_Val", 1)},
                       false,
                       BlendMode::Opaque,
                       false});
    Shader fast{"Hsv/Fast",
                {Texture("_MainTex"), Float("_HueShift"), Float("_Sat", 1), Float("_Val", 1), Float("_VSU"),
                 Float("_VSW")},
                false,
                BlendMode::Opaque,
                false};
    for (const char* channel : {"_RR", "_RG", "_RB", "_GR", "_GG", "_GB", "_BR", "_BG", "_BB"}) {
        // _RR has the same letter twice and defaults to 1, _RG does not and defaults to 0, so the
        // nine together start as an identity matrix.
        const bool diagonal = channel[1] == channel[2];
        fast.Properties.push_back(Float(channel, diagonal ? 1.0f : 0.0f));
    }
    shaders.push_back(std::move(fast));
    shaders.push_back({"Unlit/Text", {Texture("_MainTex"), Colour("_Color")}, true, BlendMode::Alpha, false});
    shaders.push_back(
        {"Particles/Additive", {Texture("_MainTex"), Colour("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f)}, true, BlendMode::Additive, true});
    shaders.push_back({"Particles/Alpha", {Texture("_MainTex"), Colour("_TintColor")}, true, BlendMode::Alpha, true});
    shaders.push_back({"Widget/Sprite", {Texture("_MainTex"), Colour("_Color")}, true, BlendMode::Alpha, true});
    return shaders;
}

struct Table {
    // std::less<> lets Find search by string_view without building a string. The map keeps its
    // nodes in place, so pointers given out by Find survive later inserts.
    std::map<std::string, Shader, std::less<>> ByName;
    std::string LoadedRoot; // the content root whose shaders.json has been merged
    bool RootChecked = false;

    Table() { Fill(); }
    void Fill() {
        ByName.clear();
        for (Shader& shader : BuiltIns()) {
            // Copied out before the shader is moved, so the key does not depend on the order in
            // which the map builds the pair.
            std::string name = shader.Name;
            ByName.emplace(std::move(name), std::move(shader));
        }
        LoadedRoot.clear();
        RootChecked = false;
    }
};

Table& Current() {
    static Table table;
    static StaticResetFunction reset([] { Current().Fill(); });
    return table;
}

std::optional<ShaderPropertyKind> ParseKind(std::string_view text) {
    if (text == "Float") {
        return ShaderPropertyKind::Float;
    }
    if (text == "Colour" || text == "Color") {
        return ShaderPropertyKind::Colour;
    }
    if (text == "Vector") {
        return ShaderPropertyKind::Vector;
    }
    if (text == "Texture") {
        return ShaderPropertyKind::Texture;
    }
    return std::nullopt;
}

// A colour [1, 0.5] becomes (1, 0.5, 0, 1) and a vector [1, 0.5] becomes (1, 0.5, 0, 0); a float
// 0.3 becomes (0.3, 0, 0, 0). An empty list, more than four entries or a non-number in the list
// gives none.
std::optional<Vector4> ParseDefault(const nlohmann::json& value, ShaderPropertyKind kind) {
    if (value.is_number()) {
        return Vector4(value.get<float>(), 0, 0, 0);
    }
    if (!value.is_array() || value.size() < 1 || value.size() > 4) {
        return std::nullopt;
    }
    // Colours default their alpha to 1; vectors pad with 0.
    float parts[4] = {0, 0, 0, kind == ShaderPropertyKind::Colour ? 1.0f : 0.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return std::nullopt;
        }
        parts[i] = value[i].get<float>();
    }
    return Vector4(parts[0], parts[1], parts[2], parts[3]);
}

// A text, or a list of lines so that a file can show the source line by line.
std::optional<std::string> ReadGlsl(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::string source;
    // Each line gets a newline, the last one too, whereas a plain text is taken as it is. One
    // entry that is not text rejects the whole list.
    for (const nlohmann::json& line : value) {
        if (!line.is_string()) {
            return std::nullopt;
        }
        source += line.get<std::string>();
        source += '\n';
    }
    return source;
}

void MergeTableFile(const std::string& root) {
    const std::filesystem::path file = std::filesystem::path(root) / "shaders.json";
    std::error_code error;
    // The error_code overload does not throw, and a root without the file is normal, so nothing is
    // logged.
    if (!std::filesystem::is_regular_file(file, error)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<nlohmann::json> parsed = Json::Parse(text.str());
    if (!parsed) {
        LogError("shaders.json: not valid JSON");
        return;
    }
    Shaders::LoadTable(*parsed, "shaders.json");
}

void MergeFolder() {
    for (const std::shared_ptr<ShaderAsset>& file : ContentStore::Instance().LoadAll<ShaderAsset>(ShaderAsset::Folder)) {
        Shaders::Add(file->Get());
    }
}

// The content root's shaders are merged lazily, so tests that point at a content folder get them.
void MergeRootShaders(Table& table) {
    const std::string& root = ContentStore::Instance().Root();
    if (table.RootChecked && table.LoadedRoot == root) {
        return;
    }
    // Recorded before the files are read, so a lookup made during the merge returns at the check
    // above instead of starting another. A file that fails is not tried again until the root
    // changes or the table is refilled.
    table.RootChecked = true;
    table.LoadedRoot = root;
    if (root.empty()) {
        return;
    }
    MergeTableFile(root);
    MergeFolder();
}

} // namespace

// Returns none, dropping the whole shader, for an entry that is not an object, unusable glsl or a
// properties value of the wrong type. Smaller mistakes are logged and the rest is kept.
std::optional<Shader> Shaders::Parse(const std::string& name, const nlohmann::json& entry, std::string_view fileName) {
    const std::string where = std::string(fileName) + ": shader '" + name + "'";
    if (!entry.is_object()) {
        LogError(where + " is not an object");
        return std::nullopt;
    }
    Shader shader;
    shader.Name = name;
    shader.DoubleSided = Json::GetBool(entry, "doubleSided").value_or(false);
    shader.VertexColour = Json::GetBool(entry, "vertexColour").value_or(false);
    const std::string blend = Json::GetString(entry, "blend").value_or("Opaque");
    if (blend == "Alpha") {
        shader.Blend = BlendMode::Alpha;
    } else if (blend == "Additive") {
        shader.Blend = BlendMode::Additive;
    } else if (blend != "Opaque") {
        // Neither Opaque nor an unknown name assigns Blend, so both keep the value Shader starts
        // with.
        LogError(where + ": unknown blend '" + blend + "'");
    }
    if (const nlohmann::json* glsl = Json::Find(entry, "glsl")) {
        std::optional<std::string> source = ReadGlsl(*glsl);
        if (!source) {
            LogError(where + ": glsl is not a text or a list of lines");
            return std::nullopt;
        }
        shader.Glsl = std::move(*source);
    }
    const nlohmann::json* properties = Json::Find(entry, "properties");
    if (properties == nullptr) {
        return shader;
    }
    if (!properties->is_object()) {
        LogError(where + ": properties is not an object");
        return std::nullopt;
    }
    // nlohmann::json stores keys sorted, so Properties comes out in name order and not in file
    // order.
    for (const auto& [property, declared] : properties->items()) {
        const std::optional<ShaderPropertyKind> kind = ParseKind(Json::GetString(declared, "kind").value_or(""));
        if (!kind) {
            LogError(where + ": property '" + property + "' has no known kind");
            continue;
        }
        ShaderProperty made{property, *kind, {}};
        // White is set first, so a colour with no default or a malformed one still has a value;
        // other kinds start at zero.
        if (*kind == ShaderPropertyKind::Colour) {
            made.Default = {1, 1, 1, 1};
        }
        if (const nlohmann::json* value = Json::Find(declared, "default"); value != nullptr && *kind != ShaderPropertyKind::Texture) {
            const std::optional<Vector4> parsed = ParseDefault(*value, *kind);
            if (parsed) {
                made.Default = *parsed;
            } else {
                LogError(where + ": property '" + property + "' has a malformed default");
            }
        }
        shader.Properties.push_back(std::move(made));
    }
    return shader;
}

const ShaderProperty* Shader::Find(std::string_view property) const {
    // Searches in list order; the pointer is into Properties and lasts only while that list is
    // unchanged.
    const auto found = std::find_if(Properties.begin(), Properties.end(),
                                    [property](const ShaderProperty& declared) { return declared.Name == property; });
    return found == Properties.end() ? nullptr : &*found;
}

// The pointer stays valid across Add, though adding the same name again changes the shader behind
// it; Reset empties the map and ends it.
const Shader* Shaders::Find(std::string_view name) {
    Table& table = Current();
    MergeRootShaders(table);
    const auto found = table.ByName.find(name);
    return found == table.ByName.end() ? nullptr : &found->second;
}

std::vector<std::string> Shaders::Names() {
    Table& table = Current();
    MergeRootShaders(table);
    std::vector<std::string> names;
    for (const auto& [name, shader] : table.ByName) {
        names.push_back(name);
    }
    return names;
}

bool Shaders::LoadTable(const nlohmann::json& table, std::string_view fileName) {
    if (!table.is_object()) {
        LogError(std::string(fileName) + ": the shader table is not an object");
        return false;
    }
    // A bad entry is logged by Parse and passed over, and the good ones around it are still added;
    // only a table that is not an object gives false.
    for (const auto& [name, entry] : table.items()) {
        if (std::optional<Shader> shader = Parse(name, entry, fileName)) {
            Add(std::move(*shader));
        }
    }
    return true;
}

// Does not merge the root first, because the merge itself adds through here.
void Shaders::Add(Shader shader) {
    Table& table = Current();
    std::string name = shader.Name;
    table.ByName.insert_or_assign(std::move(name), std::move(shader));
}

void Shaders::Reset() { Current().Fill(); }

} // namespace engine
