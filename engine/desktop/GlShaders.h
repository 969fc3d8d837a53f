#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Material;
struct Shader;
} // namespace engine

namespace engine::desktop {

class GlTextureCache;

// A linked GL program and its uniform locations, looked up once each.
class GlProgram {
public:
    GlProgram(unsigned id, bool fallback) : _id(id), _fallback(fallback) {}
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return _id; }
    // The magenta stand-in for a shader that is unknown or did not compile.
    bool IsFallback() const { return _fallback; }
    int Uniform(const std::string& name);

private:
    unsigned _id;
    bool _fallback;
    std::unordered_map<std::string, int> _uniforms;
};

// The GLSL of every shader in the table (the built-ins' here, an added shader's from the table),
// compiled on first use. Each declared property is a uniform of the same name (textures also get
// "<name>_ST", the scale and offset); every program also takes u_Mvp and u_Model. A shader
// without GLSL, or whose GLSL fails, logs one error and draws magenta.
class GlShaders {
public:
    GlShaders();
    ~GlShaders();

    GlProgram& For(std::string_view shaderName);
    // Sets the material's property values (declared defaults for the rest) on the bound program;
    // textures are bound through the cache from unit 0 up.
    void ApplyMaterial(GlProgram& program, const Material& material, GlTextureCache& textures);
    int CompileFailures() const { return _failures; }

    // Compiles a program from sources; the fallback (with one error logged naming `name`) when
    // either stage or the link fails.
    std::unique_ptr<GlProgram> Build(std::string_view name, const char* vertex, const char* fragment);
    // The fragment shader's GLSL for a table name: the common head and the shader's body; empty
    // for a name without a body.
    static std::string FragmentSource(std::string_view shaderName);
    static const char* VertexSource();

private:
    GlProgram& Fallback();

    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> _programs;
    std::unique_ptr<GlProgram> _fallback;
    int _failures = 0;
};

} // namespace engine::desktop
