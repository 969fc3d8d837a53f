/*
 * Turns a shader name into a linked GL program and feeds a material's properties to it. For
 * answers from its cache or, on a name's first request, has FragmentSource put the shared head
 * before that shader's body, then compiles, links and stores the result. A name that fails is
 * stored as null and drawn with one shared magenta program, so neither the build nor its log
 * message repeats. ApplyMaterial then sets uniforms and binds textures, and needs that program to
 * be the one in use. Everything that reaches GL needs a current context.
 */
#define GL_GLEXT_PROTOTYPES
#include "engine/desktop/GlShaders.h"

#include "engine/core/Log.h"
#include "engine/desktop/GlTextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <GL/glcorearb.h>

#include <array>
#include <utility>

namespace engine::desktop {
namespace {

// Shared by every program built here, so vertex data must arrive at these four locations whichever
// fragment body is used. The texture scale and offset apply per vertex: an _ST of (2, 2, 0.5, 0)
// takes uv (0.25, 0.5) to (1, 1). Left unset, _MainTex_ST is zero and the whole mesh samples the
// texture at (0, 0).
constexpr const char* Vertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Colour;
uniform mat4 u_Mvp;
uniform mat4 u_Model;
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
out vec4 v_Colour;
out vec3 v_Normal;
void main() {
    gl_Position = u_Mvp * vec4(a_Position, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Colour = a_Colour;
    v_Normal = mat3(u_Model) * a_Normal;
}
)";

// What every fragment shader starts with: the vertex shader's outputs, the main texture and the
// one hue turn. HsvShift builds the colour matrix that hue-shifted materials' fast properties
// carry (a rotation in YIQ space scaled by value, its blue row's .3 and .588 included), so a hue
// means the same colour whichever way a material takes it.
constexpr std::string_view FragmentHead =
    "#version 330 core\n"
    "in vec2 v_Uv;\nin vec4 v_Colour;\nin vec3 v_Normal;\nout vec4 o_Colour;\n"
    "uniform sampler2D _MainTex;\n"
    "vec3 HsvShift(vec3 c, float hue, float sat, float val) {\n"
    "    float h = hue * 3.1415927 / 180.0;\n"
    "    float u = val * sat * cos(h);\n"
    "    float w = val * sat * sin(h);\n"
    "    vec3 r = vec3(.299 * val + .701 * u + .168 * w, .587 * val - .587 * u + .330 * w, .114 * val - .114 * u - .497 * w);\n"
    "    vec3 g = vec3(.299 * val - .299 * u - .328 * w, .587 * val + .413 * u + .035 * w, .114 * val - .114 * u + .292 * w);\n"
    "    vec3 b = vec3(.299 * val - .3 * u + 1.25 * w, .587 * val - .588 * u - 1.05 * w, .114 * val + .886 * u - .203 * w);\n"
    "    return vec3(dot(c, r), dot(c, g), dot(c, b));\n"
    "}\n";

// A complete source, unlike the bodies below: it takes no head, reads no texture and needs no
// material uniforms.
constexpr const char* Magenta = "#version 330 core\nout vec4 o_Colour;\nvoid main() { o_Colour = vec4(1.0, 0.0, 1.0, 1.0); }\n";

// Bodies only: FragmentSource adds the head, so they must not repeat its #version line or its
// declarations. The array size must match the entries, since a larger one would add an empty name
// with a null body. In the additive body the factor 2 makes a vertex colour of 0.5 with a tint of
// 1 leave the texture unchanged.
constexpr std::array<std::pair<std::string_view, const char*>, 8> Fragments{{
    {"Unlit/Texture", "uniform vec4 _Color;\n"
                      "void main() { o_Colour = texture(_MainTex, v_Uv) * _Color; }\n"},
    {"Unlit/VertexColour", "void main() { o_Colour = texture(_MainTex, v_Uv) * v_Colour; }\n"},
    {"Hsv/Plain", "uniform float _HueShift;\nuniform float _Sat;\nuniform float _Val;\n"
                  "void main() {\n"
                  "    vec4 t = texture(_MainTex, v_Uv);\n"
                  "    o_Colour = vec4(HsvShift(t.rgb, _HueShift, _Sat, _Val), t.a);\n"
                  "}\n"},
    // The hue rotation as a colour matrix worked out on the CPU.
    {"Hsv/Fast",
     "uniform float _RR, _RG, _RB, _GR, _GG, _GB, _BR, _BG, _BB;\n"
     "void main() {\n"
     "    vec4 t = texture(_MainTex, v_Uv);\n"
     "    o_Colour = vec4(dot(t.rgb, vec3(_RR, _RG, _RB)), dot(t.rgb, vec3(_GR, _GG, _GB)),\n"
     "                    dot(t.rgb, vec3(_BR, _BG, _BB)), t.a);\n"
     "}\n"},
    // Glyph atlases are white with coverage in alpha; text colour comes from the vertices.
    {"Unlit/Text", "uniform vec4 _Color;\n"
                   "void main() { o_Colour = texture(_MainTex, v_Uv) * _Color * v_Colour; }\n"},
    {"Particles/Additive", "uniform vec4 _TintColor;\n"
                           "void main() { o_Colour = 2.0 * v_Colour * _TintColor * texture(_MainTex, v_Uv); }\n"},
    {"Particles/Alpha", "uniform vec4 _TintColor;\n"
                        "void main() { o_Colour = v_Colour * _TintColor * texture(_MainTex, v_Uv); }\n"},
    {"Widget/Sprite", "uniform vec4 _Color;\n"
                      "void main() { o_Colour = texture(_MainTex, v_Uv) * _Color * v_Colour; }\n"},
}};

// Compiles one stage; 0 with the log in `error` on failure.
GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
    const GLuint id = glCreateShader(stage);
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return id;
    }
    // Zeroed so that it is a valid string even if GL writes nothing; a longer log is cut at 1023
    // characters.
    char log[1024] = {};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(id);
    return 0;
}

// Returns 0 with the log in `error` when either stage or the link fails, leaving no GL object
// behind; on success `error` is untouched.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) {
        return 0;
    }
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program does. Doing it before the
    // status check covers both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        return program;
    }
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = log;
    glDeleteProgram(program);
    return 0;
}

} // namespace

// GL ignores an id of 0, which a fallback that failed to link holds.
GlProgram::~GlProgram() { glDeleteProgram(_id); }

// Locations are fixed once a program is linked, so each name is asked for once. A name the program
// does not use is remembered too, as -1, which the glUniform calls silently ignore.
int GlProgram::Uniform(const std::string& name) {
    const auto found = _uniforms.find(name);
    if (found != _uniforms.end()) {
        return found->second;
    }
    const int location = glGetUniformLocation(_id, name.c_str());
    _uniforms.emplace(name, location);
    return location;
}

GlShaders::GlShaders() = default;
GlShaders::~GlShaders() = default;

const char* GlShaders::VertexSource() { return Vertex; }

// The built-in table is searched first, so a registered shader cannot replace one of its names. An
// empty result means that no GLSL exists for the name.
std::string GlShaders::FragmentSource(std::string_view shaderName) {
    for (const auto& [name, body] : Fragments) {
        if (name == shaderName) {
            return std::string(FragmentHead) + body;
        }
    }
    const Shader* added = Shaders::Find(shaderName);
    if (added == nullptr || added->Glsl.empty()) {
        return {};
    }
    return std::string(FragmentHead) + added->Glsl;
}

// Built on first need and kept even when its link fails, so that error is logged once. The `true`
// marks it for ApplyMaterial to skip.
GlProgram& GlShaders::Fallback() {
    if (_fallback == nullptr) {
        std::string error;
        _fallback = std::make_unique<GlProgram>(Link(Vertex, Magenta, error), true);
        if (_fallback->Id() == 0) {
            LogError("Shader fallback did not compile: " + error);
        }
    }
    return *_fallback;
}

std::unique_ptr<GlProgram> GlShaders::Build(std::string_view name, const char* vertex, const char* fragment) {
    std::string error;
    const GLuint id = Link(vertex, fragment, error);
    if (id != 0) {
        return std::make_unique<GlProgram>(id, false);
    }
    // Counts only sources that failed to compile or link; a name with no GLSL is logged in For
    // without being counted.
    ++_failures;
    LogError("Shader '" + std::string(name) + "' did not compile; drawing it magenta: " + error);
    return nullptr;
}

GlProgram& GlShaders::For(std::string_view shaderName) {
    const auto found = _programs.find(shaderName);
    if (found != _programs.end()) {
        // A null entry is a name that already failed.
        return found->second != nullptr ? *found->second : Fallback();
    }
    const std::string fragment = FragmentSource(shaderName);
    std::unique_ptr<GlProgram> program;
    if (fragment.empty()) {
        LogError("Shader '" + std::string(shaderName) + "' has no GLSL; drawing it magenta");
    } else {
        program = Build(shaderName, Vertex, fragment.c_str());
    }
    // The key is an owned copy, as the caller's view may not outlive the call. Programs are held
    // by pointer, so returned references survive the map's growth.
    auto& slot = _programs[std::string(shaderName)];
    slot = std::move(program);
    return slot != nullptr ? *slot : Fallback();
}

// The glUniform calls write to the program in use, not to the one passed in, so the caller must
// have made `program` current.
void GlShaders::ApplyMaterial(GlProgram& program, const Material& material, GlTextureCache& textures) {
    const Shader* shader = material.GetShader();
    if (shader == nullptr || program.IsFallback()) {
        return;
    }
    // Advances on texture properties only: for texture, float, texture the samplers get units 0
    // and 1.
    int unit = 0;
    for (const ShaderProperty& property : shader->Properties) {
        const int location = program.Uniform(property.Name);
        switch (property.Kind) {
        case ShaderPropertyKind::Float: glUniform1f(location, material.GetFloat(property.Name)); break;
        case ShaderPropertyKind::Colour: {
            const Colour c = material.GetColour(property.Name);
            glUniform4f(location, c.r, c.g, c.b, c.a);
            break;
        }
        case ShaderPropertyKind::Vector: {
            const Vector4 v = material.GetVector(property.Name);
            glUniform4f(location, v.x, v.y, v.z, v.w);
            break;
        }
        case ShaderPropertyKind::Texture: {
            textures.Bind(material.GetTexture(property.Name), unit);
            glUniform1i(location, unit);
            const Vector4 st = material.GetTextureScaleOffset(property.Name);
            // The name is derived from the property's, so _MainTex fills the _MainTex_ST that the
            // vertex shader reads. For a texture whose _ST the GLSL does not declare, the location
            // is -1 and nothing is set.
            glUniform4f(program.Uniform(property.Name + "_ST"), st.x, st.y, st.z, st.w);
            ++unit;
            break;
        }
        }
    }
}

} // namespace engine::desktop
