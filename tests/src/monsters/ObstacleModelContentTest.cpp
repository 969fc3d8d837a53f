// The monsters' model templates as the visuals clone them: a billboard holding the sheet's first
// tile, a flat shadow beside it, and materials whose shaders cut the sheets' clear corners out.
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using namespace engine;

struct SheetCase {
    const char* Name;
    int Tiles; // across and down
    bool HueShifted;
};

constexpr SheetCase Sheets[] = {
    {"CreatureA", 4, true},   {"CreatureB", 4, true},   {"CreatureC", 4, true},  {"CreatureD", 4, true},
    {"CreatureE", 4, true},   {"LittleChap", 4, true},  {"LoveBug", 4, true},    {"Rascal1", 8, true},
    {"Rascal2", 8, true},     {"Rascal3", 8, true},     {"Rascal4", 8, true},    {"Rascal5", 8, true},
    {"Native1", 4, true},     {"Native2", 4, true},     {"Native3", 4, true},    {"Native4", 4, true},
    {"Native5", 4, true},     {"TrapSpikes", 4, false}, {"TrapJaw", 4, false},   {"TrapThorn", 4, false},
    {"TrapWorm", 4, false},   {"PowerPlay", 2, true},
};

// The sheet a mould wears: the hills share the creature bodies, and two traps share the spikes.
std::string SheetOf(const std::string& mould) {
    if (mould.size() == 10 && mould.rfind("Creature", 0) == 0) {
        return std::string("Creature") + mould.back();
    }
    if (mould == "Trap1" || mould == "Trap5") {
        return "TrapSpikes";
    }
    if (mould == "Trap2") {
        return "TrapJaw";
    }
    if (mould == "Trap3") {
        return "TrapThorn";
    }
    if (mould == "Trap4") {
        return "TrapWorm";
    }
    return mould;
}

const Object* Child(const Object& parent, const std::string& name) {
    for (const Object* child : parent.Children()) {
        if (child->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

std::string MeshPath(const Object& object) {
    const auto* filter = object.GetComponent<MeshFilter>();
    return filter != nullptr && filter->SharedMesh() ? filter->SharedMesh()->Path() : std::string();
}

std::shared_ptr<Material> MaterialOf(const Object& object) {
    const auto* renderer = object.GetComponent<MeshRenderer>();
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void ExpectLayerZero(const Object& object) {
    EXPECT_EQ(object.Layer(), 0) << object.Name();
    for (const Object* child : object.Children()) {
        ExpectLayerZero(*child);
    }
}

class ObstacleModelContentTest : public ::testing::Test {
protected:
    static std::shared_ptr<Template> Model(const std::string& sheet) {
        return ContentStore::Instance().Load<Template>("Obstacles/Models/" + sheet);
    }

    test::LogCapture log;
    test::Harness harness{ShippedGameConfig()};
};

TEST_F(ObstacleModelContentTest, EachSheetsModelShowsItsFirstTileOnABillboardWithAShadow) {
    for (const SheetCase& sheet : Sheets) {
        SCOPED_TRACE(sheet.Name);
        const std::shared_ptr<Template> model = Model(sheet.Name);
        ASSERT_TRUE(model && model->Root());
        const Object& root = *model->Root();
        EXPECT_EQ(root.Name(), sheet.Name);
        ASSERT_EQ(root.Children().size(), 2u);
        ExpectLayerZero(root);
        const Object* character = Child(root, "Character");
        ASSERT_NE(character, nullptr);
        const Object* picture = Child(*character, "CharacterModel");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(MeshPath(*picture), "Obstacles/Meshes/CharacterModel");

        const std::shared_ptr<Material> material = MaterialOf(*picture);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->ShaderName(), sheet.HueShifted ? "Hsv/FastCutout" : "Unlit/Cutout");
        ASSERT_NE(material->GetShader(), nullptr);
        EXPECT_TRUE(material->GetShader()->DoubleSided);
        EXPECT_EQ(material->GetShader()->Blend, BlendMode::Opaque);
        const std::shared_ptr<Texture> texture = material->MainTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Path(), std::string("Obstacles/Sheets/") + sheet.Name);
        EXPECT_EQ(texture->Width(), sheet.Tiles * 128);
        EXPECT_EQ(texture->Height(), sheet.Tiles * 128);
        EXPECT_EQ(texture->WrapMode(), TextureWrap::Repeat);
        EXPECT_EQ(texture->Filter(), TextureFilter::Bilinear);
        // v = 1 is the picture's top row, so the top-left tile starts one tile below it.
        const float tile = 1.0f / static_cast<float>(sheet.Tiles);
        const Vector4 st = material->GetTextureScaleOffset("_MainTex");
        EXPECT_FLOAT_EQ(st.x, tile);
        EXPECT_FLOAT_EQ(st.y, tile);
        EXPECT_FLOAT_EQ(st.z, 0.0f);
        EXPECT_FLOAT_EQ(st.w, 1.0f - tile);

        const Object* shadow = Child(root, "CharacterShadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(MeshPath(*shadow), "Obstacles/Meshes/CharacterShadow");
        const std::shared_ptr<Material> shade = MaterialOf(*shadow);
        ASSERT_TRUE(shade && shade->GetShader());
        EXPECT_EQ(shade->Path(), "Obstacles/Materials/StandIn/Shadow");
        EXPECT_EQ(shade->ShaderName(), "Unlit/Transparent");
        EXPECT_EQ(shade->GetShader()->Blend, BlendMode::Alpha);
    }
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ObstacleModelContentTest, EveryMouldHasASheetTintedExactlyWhenItsDefinitionTakesTheHueShift) {
    ObstacleDatabase* database = nullptr;
    harness.Build("ObstacleDatabase", [&](Object& root) { database = root.AddComponent<ObstacleDatabase>().Get(); });
    ASSERT_NE(database, nullptr);
    ASSERT_FALSE(database->ObstacleDefinitions().empty());
    for (const Ref<ObstacleDefinition>& definition : database->ObstacleDefinitions()) {
        const std::string mould = definition->GetObject().Name();
        SCOPED_TRACE(mould);
        const std::shared_ptr<Template> model = Model(SheetOf(mould));
        ASSERT_TRUE(model && model->Root());
        const Object* picture = Child(*Child(*model->Root(), "Character"), "CharacterModel");
        ASSERT_NE(picture, nullptr);
        // The visuals write the hue matrix only into materials of a colourable definition.
        EXPECT_EQ(MaterialOf(*picture)->ShaderName(), definition->UsesHSVShader() ? "Hsv/FastCutout" : "Unlit/Cutout");
    }
}

TEST_F(ObstacleModelContentTest, TheCutOutHueShaderTakesWhatTheFastHueShaderTakes) {
    const Shader* fast = Shaders::Find("Hsv/Fast");
    ASSERT_NE(fast, nullptr);
    // The vertex-coloured monsters' material takes the same matrix, and says it reads vertex colours.
    for (const char* name : {"Hsv/FastCutout", "Hsv/FastVertexColour"}) {
        SCOPED_TRACE(name);
        const Shader* content = Shaders::Find(name);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->VertexColour, std::string(name) == "Hsv/FastVertexColour");
        ASSERT_EQ(content->Properties.size(), fast->Properties.size());
        for (std::size_t i = 0; i < fast->Properties.size(); ++i) {
            const ShaderProperty& want = fast->Properties[i];
            const ShaderProperty* got = content->Find(want.Name);
            ASSERT_NE(got, nullptr) << want.Name;
            EXPECT_EQ(got->Kind, want.Kind) << want.Name;
            EXPECT_EQ(got->Default.x, want.Default.x) << want.Name;
        }
    }
}

// Turned to the billboard rotation (towards the camera from the rig it hangs under), the quad
// faces the camera with its picture upright and unmirrored, standing on its bottom middle.
TEST_F(ObstacleModelContentTest, TheBillboardQuadFacesTheCameraUprightAndTheShadowLiesFlat) {
    const auto quad = ContentStore::Instance().Load<Mesh>("Obstacles/Meshes/CharacterModel");
    const auto shadow = ContentStore::Instance().Load<Mesh>("Obstacles/Meshes/CharacterShadow");
    ASSERT_TRUE(quad && shadow);
    ASSERT_EQ(quad->Vertices().size(), 4u);
    ASSERT_EQ(quad->Uvs().size(), 4u);
    EXPECT_EQ(quad->GetBounds().Min(), Vector3(-0.5f, 0, 0));
    EXPECT_EQ(quad->GetBounds().Max(), Vector3(0.5f, 1, 0));

    const Vector3 rig{0, 0.25f, 3};
    const Vector3 camera = rig + Vector3{0, 4, -6};
    const Quaternion billboard = Quaternion::LookRotation(camera - rig, Vector3::Up);
    const Quaternion view = Quaternion::LookRotation(rig - camera, Vector3::Up);
    const Vector3 right = view * Vector3::Right;
    const Vector3 up = view * Vector3::Up;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GT(Vector3::Dot(billboard * quad->Normals()[i], camera - rig), 0) << "vertex " << i;
        const Vector3 at = billboard * quad->Vertices()[i];
        const Vector2 uv = quad->Uvs()[i];
        // u grows to the camera's right and v upwards, both from 0 to 1 across the quad.
        EXPECT_NEAR(Vector3::Dot(at, right), uv.x - 0.5f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(Vector3::Dot(at, up), uv.y * Vector3::Dot(billboard * Vector3::Up, up), 1e-5f) << "vertex " << i;
    }

    EXPECT_EQ(shadow->GetBounds().Min(), Vector3(-0.5f, 0.01f, -0.25f));
    EXPECT_EQ(shadow->GetBounds().Max(), Vector3(0.5f, 0.01f, 0.25f));
    for (const Vector3& normal : shadow->Normals()) {
        EXPECT_EQ(normal, Vector3::Up);
    }
}

} // namespace
} // namespace squelbo
