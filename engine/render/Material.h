#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Colour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A shader (by name) and the values of its properties. Properties the shader declares read its
// default until set; values for undeclared properties are kept but unused by the shader.
class Material : public Asset {
public:
    using Value = std::variant<float, Colour, Vector4, std::shared_ptr<Texture>>;

    explicit Material(std::string path = {}, std::string shader = "Unlit/Texture");
    // An own copy with the same name, shader and values.
    Material(const Material& other);

    const std::string& ShaderName() const { return _shader; }
    // An unknown shader is logged and kept by name, so the fault stays visible.
    void SetShader(std::string shader);
    const engine::Shader* GetShader() const { return Shaders::Find(_shader); }

    bool HasProperty(std::string_view name) const;
    // Declared by the shader as that kind: a colour and a float of one name are not the same.
    bool HasProperty(std::string_view name, ShaderPropertyKind kind) const;

    float GetFloat(std::string_view name) const;
    Colour GetColour(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColour(std::string_view name, Colour value) { Set(name, value); }
    void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Set(name, std::move(texture)); }

    // A texture's tiling: (scale x, scale y, offset x, offset y), (1, 1, 0, 0) until set.
    Vector4 GetTextureScaleOffset(std::string_view name) const;
    void SetTextureScaleOffset(std::string_view name, Vector4 scaleOffset);

    // The "_MainTex" texture and its offset and scale.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 MainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);
    Vector2 MainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);

    // Values set explicitly, by property name (sorted), for the backend and for checks.
    const std::map<std::string, Value, std::less<>>& Values() const { return _values; }
    const std::map<std::string, Vector4, std::less<>>& TextureScaleOffsets() const { return _scaleOffsets; }
    // One line per property, shader defaults included: "_Color = colour(1, 0, 0, 1)".
    std::string Dump() const;

    // Content loader for *.mat.json.
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);
    // The same from text; fileName names the file in errors. Null when the file is rejected.
    static std::shared_ptr<Material> Parse(std::string_view text, const std::string& itemPath, const std::string& fileName);

private:
    const Value* Find(std::string_view name) const;
    // A property set before keeps its key, so setting it again every frame allocates nothing.
    void Set(std::string_view name, Value value);
    // The tiling of a texture, made (1, 1, 0, 0) the first time; one lookup, no key copy after.
    Vector4& ScaleOffsetOf(std::string_view name);

    std::string _shader;
    std::map<std::string, Value, std::less<>> _values;
    std::map<std::string, Vector4, std::less<>> _scaleOffsets;
};

} // namespace engine
