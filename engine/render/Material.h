#pragma once

#include "engine/content/Asset.h"
#include "engine/math/Colour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

    // By name, or by an interned property for code that reads or sets one every frame.
    float GetFloat(std::string_view name) const { return GetFloat(MaterialProperty(name)); }
    Colour GetColour(std::string_view name) const { return GetColour(MaterialProperty(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(MaterialProperty(name)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(MaterialProperty(name)); }
    float GetFloat(MaterialProperty property) const;
    Colour GetColour(MaterialProperty property) const;
    Vector4 GetVector(MaterialProperty property) const;
    std::shared_ptr<Texture> GetTexture(MaterialProperty property) const;
    void SetFloat(std::string_view name, float value) { Set(MaterialProperty(name), value); }
    void SetColour(std::string_view name, Colour value) { Set(MaterialProperty(name), value); }
    void SetVector(std::string_view name, Vector4 value) { Set(MaterialProperty(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) { Set(MaterialProperty(name), std::move(texture)); }
    void SetFloat(MaterialProperty property, float value) { Set(property, value); }
    void SetColour(MaterialProperty property, Colour value) { Set(property, value); }
    void SetVector(MaterialProperty property, Vector4 value) { Set(property, value); }
    void SetTexture(MaterialProperty property, std::shared_ptr<Texture> texture) { Set(property, std::move(texture)); }

    // A texture's tiling: (scale x, scale y, offset x, offset y), (1, 1, 0, 0) until set.
    Vector4 GetTextureScaleOffset(std::string_view name) const { return GetTextureScaleOffset(MaterialProperty(name)); }
    void SetTextureScaleOffset(std::string_view name, Vector4 scaleOffset) { ScaleOffsetOf(MaterialProperty(name)) = scaleOffset; }
    Vector4 GetTextureScaleOffset(MaterialProperty texture) const;

    // The "_MainTex" texture and its offset and scale.
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vector2 MainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);
    Vector2 MainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);

    // Rises at every set of a value, a tiling or the shader, from one sequence for all materials,
    // so code that wrote values can tell whether anything wrote since, even into a new material.
    std::uint64_t ChangeStamp() const { return _changeStamp; }

    // Values set explicitly, by property name (sorted), for checks; made at each call.
    std::map<std::string, Value, std::less<>> Values() const;
    std::map<std::string, Vector4, std::less<>> TextureScaleOffsets() const;
    // One line per property, shader defaults included: "_Color = colour(1, 0, 0, 1)".
    std::string Dump() const;

    // Content loader for *.mat.json.
    static std::shared_ptr<Asset> Load(const std::string& filePath, const std::string& itemPath);
    // The same from text; fileName names the file in errors. Null when the file is rejected.
    static std::shared_ptr<Material> Parse(std::string_view text, const std::string& itemPath, const std::string& fileName);

private:
    template <class T>
    T Read(MaterialProperty property, T fallback) const;
    const Value* Find(MaterialProperty property) const;
    // A property set before keeps its place, so setting it again every frame allocates nothing.
    // Typed, so a set of the kind held writes in place without a variant made and dropped.
    template <class T>
    void Set(MaterialProperty property, T value);
    // The tiling of a texture, made (1, 1, 0, 0) the first time; for writing it, so it stamps.
    Vector4& ScaleOffsetOf(MaterialProperty texture);
    void Stamp() { _changeStamp = ++_lastStamp; }

    static inline std::uint64_t _lastStamp = 0;

    std::string _shader;
    // A material holds a handful of values: a scan over their ids beats any lookup by name.
    std::vector<std::pair<MaterialProperty, Value>> _values;
    std::vector<std::pair<MaterialProperty, Vector4>> _scaleOffsets;
    std::uint64_t _changeStamp = ++_lastStamp;
};

} // namespace engine
