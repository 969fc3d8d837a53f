#pragma once

#include "engine/math/Colour.h"
#include "engine/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderPropertyKind { Float, Colour, Vector, Texture };
enum class BlendMode { Opaque, Alpha, Additive };

struct ShaderProperty {
    std::string Name;
    ShaderPropertyKind Kind = ShaderPropertyKind::Float;
    // Floats use x; colours are (r, g, b, a); textures default to none.
    Vector4 Default;
};

// What the engine knows of a shader: its declared properties and how it draws. The desktop
// backend has the GLSL of the built-in shaders; one a program adds brings its own.
struct Shader {
    std::string Name;
    std::vector<ShaderProperty> Properties;
    bool DoubleSided = false;
    BlendMode Blend = BlendMode::Opaque;
    bool VertexColour = false;
    // The desktop's fragment shader body, after the head every fragment shader shares (the
    // vertex outputs v_Uv, v_Colour, v_Normal, the output o_Colour, _MainTex and the hue turn
    // `vec3 HsvShift(vec3 colour, float hue, float sat, float val)`); empty for the built-ins.
    std::string Glsl = {};

    const ShaderProperty* Find(std::string_view property) const;
};

// The shader table: the engine's generic shaders, extended or overridden by the content root's
// "shaders.json" ({"Name": {"properties": {"_Color": {"kind": "Colour", "default": [1,1,1,1]}},
// "doubleSided": true, "blend": "Alpha", "glsl": ["line", ...]}}) and then by the files of its
// folder "Shaders" (Shaders/Name.shader.json, one entry each, named by its path below the
// folder). Both are merged on the first lookup after the root changes.
class Shaders {
public:
    // Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static std::vector<std::string> Names();
    // Merges a table file's shaders; malformed entries are logged naming the file and skipped.
    static bool LoadTable(const nlohmann::json& table, std::string_view fileName);
    // One entry of the table's format; none (after logging, naming the file) when malformed.
    static std::optional<Shader> Parse(const std::string& name, const nlohmann::json& entry, std::string_view fileName);
    static void Add(Shader shader);
    // Back to the built-ins; the content root's table is read again on the next lookup.
    static void Reset();
};

} // namespace engine
