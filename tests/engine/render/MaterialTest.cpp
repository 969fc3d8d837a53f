/*
 * Checks materials as named values laid over the properties a shader declares: a get returns the
 * value set, or a default if there is none of that kind. Further tests cover the stamp that writes
 * move and the private copy a renderer makes when its Material is asked for. The last ones load
 * materials from content files and bind them in a scene, reading the log to tell clean loads from
 * faulty ones.
 */
#include "engine/render/Material.h"

#include "RenderFixture.h"
#include "engine/content/ContentStore.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine::test {
namespace {

using ::testing::HasSubstr;

class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, DeclaredPropertiesReadTheShaderDefaultUntilSet) {
    Material material("Monster", "Hsv/Fast");
    EXPECT_TRUE(material.HasProperty("_HueShift"));
    EXPECT_TRUE(material.HasProperty("_BB"));
    EXPECT_FALSE(material.HasProperty("_Saturation"));
    EXPECT_EQ(material.GetFloat("_RR"), 1.0f);
    EXPECT_EQ(material.GetFloat("_RG"), 0.0f);
    material.SetFloat("_HueShift", 0.25f);
    EXPECT_EQ(material.GetFloat("_HueShift"), 0.25f);

    // Switching the shader changes what the same material declares: _HueShift is gone, and _Color
    // reads its new default, white.
    material.SetShader("Unlit/Texture");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_HueShift"));
    EXPECT_EQ(material.GetColour("_Color"), Colour::White);
    material.SetColour("_Color", Colour::Red);
    EXPECT_EQ(material.GetColour("_Color"), Colour::Red);
    // A value of another kind reads as the default, not as garbage.
    EXPECT_EQ(material.GetVector("_Color"), Vector4::Zero);
}

// Code that writes a colour asks for one, and a float of the same name is not it.
TEST_F(MaterialTest, APropertyOfAKindIsDeclaredAsThatKind) {
    const Material hsv("Monster", "Hsv/Fast");
    EXPECT_TRUE(hsv.HasProperty("_HueShift", ShaderPropertyKind::Float));
    // Name and kind must both match, so a float asked for as a colour gives false, just as a
    // missing name does.
    EXPECT_FALSE(hsv.HasProperty("_HueShift", ShaderPropertyKind::Colour));
    EXPECT_FALSE(hsv.HasProperty("_Missing", ShaderPropertyKind::Float));
    const Material plain("Plain", "Unlit/Texture");
    EXPECT_TRUE(plain.HasProperty("_Color", ShaderPropertyKind::Colour));
    EXPECT_FALSE(plain.HasProperty("_Color", ShaderPropertyKind::Float));
    EXPECT_TRUE(plain.HasProperty("_MainTex", ShaderPropertyKind::Texture));
}

// Code that sets a value every frame keeps the property interned; by name or by it, one value.
TEST_F(MaterialTest, ANamedAndAnInternedPropertyAreOneValue) {
    const MaterialProperty hue("_HueShift");
    EXPECT_EQ(MaterialProperty("_HueShift"), hue);
    EXPECT_EQ(MaterialProperty("_HueShift").Name(), "_HueShift");
    EXPECT_FALSE(MaterialProperty("_Sat") == hue);

    Material material("Monster", "Hsv/Fast");
    EXPECT_EQ(material.GetFloat(MaterialProperty("_RR")), 1.0f) << "the shader's default until set";
    material.SetFloat(hue, 0.25f);
    EXPECT_EQ(material.GetFloat("_HueShift"), 0.25f);
    material.SetFloat("_HueShift", 0.5f);
    EXPECT_EQ(material.GetFloat(hue), 0.5f);
    // The shader does not declare this name, yet the value is stored and listed. Loading from a
    // file is stricter and leaves an undeclared property out.
    material.SetFloat("_Undeclared", 2.0f);
    material.SetFloat("_BB", 3.0f);
    // Kept once each, listed by name whatever the order they were set in.
    std::vector<std::string> names;
    for (const auto& [name, value] : material.Values()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"_BB", "_HueShift", "_Undeclared"}));
    EXPECT_EQ(Material(material).GetFloat(hue), 0.5f) << "a copy keeps the values";
}

// A property keeps its one place whatever kind is written into it: the new kind replaces the
// value held, and a texture replaced is let go.
TEST_F(MaterialTest, ASetOfAnotherKindReplacesTheValueHeld) {
    Material material("Mixed", "Unlit/Texture");
    auto first = std::make_shared<Texture>("First", 4, 4);
    const auto second = std::make_shared<Texture>("Second", 4, 4);
    material.SetTexture("_Extra", first);
    material.SetTexture("_Extra", second);
    // A count of 1 means the test's own pointer is the last one, so the material let go of the
    // first texture when the second took its place.
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(material.GetTexture("_Extra"), second);
    material.SetFloat("_Extra", 2.0f);
    EXPECT_EQ(second.use_count(), 1);
    EXPECT_EQ(material.GetFloat("_Extra"), 2.0f);
    EXPECT_EQ(material.GetTexture("_Extra"), nullptr);
    material.SetColour("_Extra", Colour::Red);
    EXPECT_EQ(material.GetColour("_Extra"), Colour::Red);
    material.SetColour("_Extra", Colour::White);
    EXPECT_EQ(material.GetColour("_Extra"), Colour::White);
    // Five writes of three kinds went to one name, and they leave one entry, not one for each
    // kind.
    EXPECT_EQ(material.Values().size(), 1u);
}

TEST_F(MaterialTest, UnknownShaderIsLoggedAndHasNoProperties) {
    Material material("Odd");
    material.SetShader("No/Such");
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "unknown shader 'No/Such'"));
    // The unknown name is kept as given, although it was logged as an error.
    EXPECT_EQ(material.ShaderName(), "No/Such");
    EXPECT_FALSE(material.HasProperty("_MainTex"));
}

TEST_F(MaterialTest, MainTextureTilingAndCopies) {
    auto texture = std::make_shared<Texture>("Snowflake", 4, 4);
    Material material("Snow");
    EXPECT_EQ(material.MainTextureScale(), Vector2(1, 1));
    EXPECT_EQ(material.MainTextureOffset(), Vector2(0, 0));
    material.SetMainTexture(texture);
    material.SetMainTextureOffset({0.5f, 0.25f});
    material.SetMainTextureScale({2, 3});
    // Scale sits in x and y and offset in z and w of one vector, so setting either must keep the
    // other half.
    EXPECT_EQ(material.GetTextureScaleOffset("_MainTex"), Vector4(2, 3, 0.5f, 0.25f));

    // The copy points to the same texture but has its own values, so resetting its offset leaves
    // the original at 0.5, 0.25.
    Material copy(material);
    copy.SetMainTextureOffset({0, 0});
    EXPECT_EQ(copy.Name(), "Snow");
    EXPECT_EQ(copy.MainTexture(), texture);
    EXPECT_EQ(material.MainTextureOffset(), Vector2(0.5f, 0.25f));
    EXPECT_THAT(material.Dump(), HasSubstr("_MainTex = texture(Snowflake)"));
    EXPECT_THAT(material.Dump(), HasSubstr("_MainTex_ST = vector(2, 3, 0.5, 0.25)"));
    // No colour was set, so Dump also prints a declared property at its shader default.
    EXPECT_THAT(material.Dump(), HasSubstr("_Color = colour(1, 1, 1, 1)"));
}

// Code that wrote into a material tells by the stamp whether anything wrote since, so every kind
// of write moves it, reads do not, and no two materials (a copy included) share one.
TEST_F(MaterialTest, EveryWriteAndNoReadMovesTheChangeStamp) {
    Material material("Stamped", "Unlit/Texture");
    const auto texture = std::make_shared<Texture>("Tile", 4, 4);
    // The writes run in order on one material, and some repeat what is already there, such as the
    // same texture or shader name. The stamp must move for these too: it tells of writes, not of
    // changed values.
    const std::pair<const char*, std::function<void(Material&)>> writes[] = {
        {"float", [](Material& m) { m.SetFloat("_Cutoff", 0.5f); }},
        {"colour", [](Material& m) { m.SetColour("_Color", Colour::Red); }},
        {"vector", [](Material& m) { m.SetVector("_Wind", Vector4(1, 0, 0, 0)); }},
        {"texture", [&texture](Material& m) { m.SetMainTexture(texture); }},
        {"same texture again", [&texture](Material& m) { m.SetMainTexture(texture); }},
        {"offset", [](Material& m) { m.SetMainTextureOffset({0.25f, 0}); }},
        {"scale", [](Material& m) { m.SetMainTextureScale({0.5f, 0.5f}); }},
        {"tiling", [](Material& m) { m.SetTextureScaleOffset("_MainTex", Vector4(1, 1, 0, 0)); }},
        {"shader", [](Material& m) { m.SetShader("Unlit/Texture"); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        const std::uint64_t before = material.ChangeStamp();
        write(material);
        EXPECT_GT(material.ChangeStamp(), before);
    }
    const std::uint64_t written = material.ChangeStamp();
    (void)material.MainTexture();
    (void)material.MainTextureOffset();
    (void)material.GetColour("_Color");
    (void)material.Dump();
    EXPECT_EQ(material.ChangeStamp(), written);
    const Material copy(material);
    EXPECT_NE(copy.ChangeStamp(), material.ChangeStamp());
}

TEST_F(MaterialTest, RendererMaterialIsAnOwnCopyUntilTheSharedOneIsSet) {
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    auto shared = std::make_shared<Material>("Rock");
    box.SetSharedMaterial(shared);

    // The first call to Material makes the copy and later calls return it. From then on
    // SharedMaterial gives the copy as well, so a caller who wants the original back has to keep
    // its own pointer.
    const std::shared_ptr<Material> own = box.Material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Rock");
    EXPECT_EQ(box.Material(), own);
    EXPECT_EQ(box.SharedMaterial(), own);
    own->SetColour("_Color", Colour::Green);
    EXPECT_EQ(shared->GetColour("_Color"), Colour::White);

    box.SetSharedMaterial(shared);
    EXPECT_FALSE(box.HasOwnMaterial());
    // own still keeps the old copy alive, so its address cannot be reused and a different pointer
    // proves that a new copy was made.
    EXPECT_NE(box.Material(), own);

    MeshRenderer& bare = MakeBox("Bare", Vector3::Zero);
    EXPECT_NE(bare.Material(), nullptr); // a default one rather than null
}

TEST_F(MaterialTest, CloneOfARendererGetsItsOwnCopyOnAccess) {
    MeshRenderer& box = MakeBox("Box", Vector3::Zero);
    box.SetSharedMaterial(std::make_shared<Material>("Rock"));
    const std::shared_ptr<Material> own = box.Material();
    // The clone starts out sharing the source's private copy without owning it, so its first call
    // to Material makes another. Otherwise a colour set on the clone would show on the source.
    const Ref<Object> clone = _harness.GetWorld().Clone(box.GetObject());
    auto* copy = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->SharedMaterial(), own);
    EXPECT_NE(copy->Material(), own);
}

TEST_F(MaterialTest, LoadsMaterialFiles) {
    const auto monster = ContentStore::Instance().Load<Material>("Materials/Monster");
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->ShaderName(), "Hsv/Fast");
    ASSERT_NE(monster->MainTexture(), nullptr);
    EXPECT_EQ(monster->MainTexture()->Width(), 64);
    EXPECT_EQ(monster->MainTextureScale(), Vector2(0.25f, 1));
    EXPECT_EQ(monster->MainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_EQ(monster->GetFloat("_HueShift"), 0.5f);
    EXPECT_EQ(monster->GetFloat("_RR"), 0.8f);

    const auto tint = ContentStore::Instance().Load<Material>("Materials/Tint");
    ASSERT_NE(tint, nullptr);
    // 128/255 is about 0.502, so a comparison with 0.5 would fail at this tolerance.
    EXPECT_NEAR(tint->GetColour("_Color").a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(tint->MainTextureOffset(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(tint->MainTextureScale(), Vector2(2, 3));
    _log.ExpectNoErrors();
}

TEST_F(MaterialTest, BadMaterialFilesNameTheFileAndTheItem) {
    // Faults differ in weight: a bad property is logged and left out while the rest loads, so the
    // colour is still blue, but an unknown shader makes the whole load return null.
    const auto faulty = ContentStore::Instance().Load<Material>("Materials/Faulty");
    ASSERT_NE(faulty, nullptr);
    EXPECT_EQ(faulty->GetColour("_Color"), Colour::Blue);
    EXPECT_EQ(faulty->MainTexture(), nullptr);
    EXPECT_FALSE(faulty->Values().contains("_Shine"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Materials/Faulty.mat.json: shader 'Unlit/Texture' has no property '_Shine'"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Materials/Faulty.mat.json: property '_MainTex': no texture 'Textures/Missing'"));

    EXPECT_EQ(ContentStore::Instance().Load<Material>("Materials/NoShader"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Materials/NoShader.mat.json: unknown shader 'Mystery/Shader'"));
}

TEST_F(MaterialTest, SceneRendererBindsMaterialsAndPrimitiveMeshes) {
    ContentStore::Instance().AddSceneJson("Yard", R"({"format": 1, "roots": [{"name": "Rock", "components": [
        {"type": "MeshFilter", "fields": {"_Mesh": {"asset": "Primitives/Sphere"}}},
        {"type": "MeshRenderer", "fields": {"_Materials": [{"asset": "Materials/Monster"}, {"asset": "Materials/Tint"}]}}
    ]}]})");
    const AsyncOp<Scene> load = _harness.LoadScene("Yard");
    // The load is finished on return, without running a frame. Being done does not mean success,
    // hence the separate check of Failed.
    ASSERT_TRUE(load.IsDone());
    ASSERT_FALSE(load.Failed());
    Object* rock = _harness.GetWorld().Find("Rock");
    ASSERT_NE(rock, nullptr);
    // The pointers are equal, so the content path and MeshPrimitives lead to one shared mesh.
    EXPECT_EQ(rock->GetComponent<MeshFilter>()->SharedMesh(), MeshPrimitives::Get("sphere"));
    const auto* renderer = rock->GetComponent<Renderer>();
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    // SharedMaterial gives the first entry of the list, so Monster and not Tint.
    EXPECT_EQ(renderer->SharedMaterial()->Name(), "Monster");
    _log.ExpectNoErrors();
}

} // namespace
} // namespace engine::test
