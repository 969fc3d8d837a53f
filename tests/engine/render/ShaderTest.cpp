/*
 * Tests the shader table that materials look their shaders up in by name. Entries come from the
 * built-ins, from a table in the content root, from shader files in the content folder, and from
 * direct calls to LoadTable and Add. The fixture's engine has taken in the content root before a
 * test body runs, so those shaders are found without a load call. The table is reached through
 * static functions, and Reset takes it back to the built-ins.
 */
#include "engine/render/Shader.h"

#include "RenderFixture.h"
#include "engine/content/ContentStore.h"
#include "engine/render/Material.h"

namespace engine::test {
namespace {

class ShaderTest : public RenderFixture {};

TEST_F(ShaderTest, BuiltInTableDeclaresWhatMaterialsAskFor) {
    struct Case {
        const char* Shader;
        const char* Property;
    };
    const Case cases[] = {{"Unlit/Texture", "_MainTex"},  {"Hsv/Plain", "_Sat"},      {"Hsv/Plain", "_Val"},
                          {"Hsv/Fast", "_VSU"},           {"Hsv/Fast", "_GB"},        {"Unlit/Text", "_MainTex"},
                          {"Particles/Additive", "_TintColor"}, {"Particles/Alpha", "_MainTex"}, {"Widget/Sprite", "_Color"},
                          {"Unlit/VertexColour", "_MainTex"}};
    for (const Case& c : cases) {
        const Shader* shader = Shaders::Find(c.Shader);
        ASSERT_NE(shader, nullptr) << c.Shader;
        EXPECT_NE(shader->Find(c.Property), nullptr) << c.Shader << " " << c.Property;
    }
    EXPECT_TRUE(Shaders::Find("Unlit/Text")->DoubleSided);
    EXPECT_TRUE(Shaders::Find("Widget/Sprite")->DoubleSided);
    EXPECT_FALSE(Shaders::Find("Hsv/Plain")->DoubleSided);
    // Built-ins carry no GLSL text in the table, unlike the content's own shaders further down.
    EXPECT_TRUE(Shaders::Find("Unlit/Texture")->Glsl.empty()) << "the desktop has the built-ins' GLSL";
    EXPECT_EQ(Shaders::Find("Particles/Additive")->Blend, BlendMode::Additive);
    EXPECT_EQ(Shaders::Find("Hsv/Plain")->Find("_HueShift")->Kind, ShaderPropertyKind::Float);
}

TEST_F(ShaderTest, ContentRootTableAddsShaders) {
    const Shader* glow = Shaders::Find("Test/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->DoubleSided);
    EXPECT_EQ(glow->Blend, BlendMode::Additive);
    EXPECT_EQ(glow->Find("_Edge")->Default, Vector4(0, 1, 0, 1)); // alpha filled in
    const auto material = ContentStore::Instance().Load<Material>("Materials/Glow");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(material->GetColour("_Edge"), Colour(0, 1, 0, 1));
    _log.ExpectNoErrors();
}

// A shader of the content's own, named by its path below the folder, with its GLSL as lines.
TEST_F(ShaderTest, ShaderFilesOfTheContentFolderAddShadersWithTheirGlsl) {
    const Shader* tint = Shaders::Find("Test/Tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->Blend, BlendMode::Alpha);
    // A default is held as a Vector4 whatever the property's kind; here the one value sits in x
    // and the rest are zero.
    EXPECT_EQ(tint->Find("_Saturation")->Default, Vector4(1, 0, 0, 0));
    EXPECT_EQ(tint->Find("_MainTex")->Kind, ShaderPropertyKind::Texture);
    // Each line of the list gets a newline, the last one included.
    EXPECT_EQ(tint->Glsl, "uniform vec4 _Color;\nvoid main() { o_Colour = texture(_MainTex, v_Uv) * _Color; }\n");
    // The folder itself is not part of the name.
    EXPECT_EQ(Shaders::Find("Shaders/Test/Tint"), nullptr);
    _log.ExpectNoErrors();
}

// Faults inside a property or in the blend cost as little as possible and the shader stays. A
// properties or glsl value of the wrong shape costs that shader, but not its neighbours.
TEST_F(ShaderTest, BadTableEntriesAreSkippedNamingTheFileAndShader) {
    const auto table = nlohmann::json::parse(R"({
        "Test/Half": {"properties": {"_Ok": {"kind": "Vector", "default": [1, 2]}, "_Bogus": {"kind": "Sparkle"},
                                     "_Odd": {"kind": "Float", "default": "high"}}, "blend": "Glitter"},
        "Test/NotAnObject": 5,
        "Test/BadList": {"properties": [1]},
        "Test/BadGlsl": {"glsl": ["void main() {", 7]},
        "Test/OneLine": {"glsl": "void main() {}"}})");
    // True even though entries were skipped; the false at the end of this test is for a table that
    // is not an object at all.
    EXPECT_TRUE(Shaders::LoadTable(table, "extra.json"));
    const Shader* half = Shaders::Find("Test/Half");
    ASSERT_NE(half, nullptr);
    // Missing numbers of a Vector become 0, so [1, 2] gives (1, 2, 0, 0). This differs from the
    // colour default of Test/Glow, whose alpha is filled in as 1.
    EXPECT_EQ(half->Find("_Ok")->Default, Vector4(1, 2, 0, 0));
    EXPECT_EQ(half->Find("_Bogus"), nullptr);
    // The property is kept, with zeros in place of the default that couldn't be read.
    EXPECT_EQ(half->Find("_Odd")->Default, Vector4::Zero);
    EXPECT_EQ(half->Blend, BlendMode::Opaque);
    EXPECT_EQ(Shaders::Find("Test/NotAnObject"), nullptr);
    EXPECT_EQ(Shaders::Find("Test/BadList"), nullptr);
    EXPECT_EQ(Shaders::Find("Test/BadGlsl"), nullptr);
    // GLSL given as one text is taken as it stands, with no newline added.
    EXPECT_EQ(Shaders::Find("Test/OneLine")->Glsl, "void main() {}");
    for (const char* error : {"extra.json: shader 'Test/Half': property '_Bogus' has no known kind",
                              "extra.json: shader 'Test/Half': property '_Odd' has a malformed default",
                              "extra.json: shader 'Test/Half': unknown blend 'Glitter'",
                              "extra.json: shader 'Test/NotAnObject' is not an object",
                              "extra.json: shader 'Test/BadList': properties is not an object",
                              "extra.json: shader 'Test/BadGlsl': glsl is not a text or a list of lines"}) {
        EXPECT_TRUE(_log.Contains(LogLevel::Error, error)) << error;
    }
    EXPECT_FALSE(Shaders::LoadTable(nlohmann::json::array(), "list.json"));
}

TEST_F(ShaderTest, ResetReturnsToTheBuiltIns) {
    Shaders::Add({"Test/Temporary", {}, false, BlendMode::Opaque, false});
    // Shows that the shader did get in; without this, the null check after Reset would pass even
    // if Add had done nothing.
    ASSERT_NE(Shaders::Find("Test/Temporary"), nullptr);
    Shaders::Reset();
    EXPECT_EQ(Shaders::Find("Test/Temporary"), nullptr);
    EXPECT_NE(Shaders::Find("Unlit/Texture"), nullptr);
}

} // namespace
} // namespace engine::test
