// The monsters' model templates as the visuals clone them: a billboard with its exclamation mark,
// flat shadows, the few extra meshes, all on the shared materials, and the sheets their
// flip-books play.
#include "content/ObstacleDatabase.h"
#include "content/ObstacleDefinition.h"
#include "monsters/ObstacleMould.h"
#include "monsters/ObstacleVisuals.h"
#include "src/ShippedGame.h"
#include "ui/AnimatedSprite.h"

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

// Searches direct children only and returns the first match, or null when there is none. Callers
// assert on the result before using it.
const Object* Child(const Object& parent, const std::string& name) {
    for (const Object* child : parent.Children()) {
        if (child->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

// An object with no MeshFilter, or a filter with no mesh, gives an empty string, so the caller's
// path comparison fails with a readable message instead of dereferencing null.
std::string MeshPath(const Object& object) {
    const auto* filter = object.GetComponent<MeshFilter>();
    return filter != nullptr && filter->SharedMesh() ? filter->SharedMesh()->Path() : std::string();
}

const MeshRenderer* RendererOf(const Object& object) { return object.GetComponent<MeshRenderer>(); }

// Null stands both for an object without a renderer and for a renderer without a material, so a
// caller that needs to tell them apart has to ask RendererOf as well.
std::shared_ptr<Material> MaterialOf(const Object& object) {
    const auto* renderer = RendererOf(object);
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

// Recurses through the whole subtree. It uses EXPECT, so one run reports all the objects off layer
// 0, each by its name.
void ExpectLayerZero(const Object& object) {
    EXPECT_EQ(object.Layer(), 0) << object.Name();
    for (const Object* child : object.Children()) {
        ExpectLayerZero(*child);
    }
}

// Accepts a null template and one without a root, and returns null for both. This lets VisualsOf
// and the tests chain lookups and check once at the end. It looks on the root object itself, not
// on its children.
template <class T>
T* ComponentOn(const std::shared_ptr<Template>& item) {
    return item && item->Root() ? item->Root()->GetComponent<T>() : nullptr;
}

// Runs the game's shipped configuration in a test harness, so these tests read the real content
// rather than templates made up here. Load fetches an item by its store path, and VisualsOf and
// Definitions are built on the same content.
class ObstacleModelContentTest : public ::testing::Test {
protected:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return ContentStore::Instance().Load<T>(path);
    }

    // The visuals a mould's template names.
    static ObstacleVisuals* VisualsOf(const std::string& mould) {
        // Two hops: the mould's template holds an ObstacleMould, whose VisualsTemplate is a second
        // template holding the ObstacleVisuals. A break at either hop comes back as null.
        const ObstacleMould* template_ = ComponentOn<ObstacleMould>(Load<Template>("Obstacles/Moulds/" + mould));
        return template_ != nullptr ? ComponentOn<ObstacleVisuals>(template_->VisualsTemplate) : nullptr;
    }

    std::vector<Ref<ObstacleDefinition>> Definitions() {
        ObstacleDatabase* database = nullptr;
        // The database is a component, so it needs an object to live on. The callback hands its
        // pointer out through the captured local, which stays null if the component was never
        // added, and the method then returns an empty list.
        harness.Build("ObstacleDatabase", [&](Object& root) { database = root.AddComponent<ObstacleDatabase>().Get(); });
        return database != nullptr ? database->ObstacleDefinitions() : std::vector<Ref<ObstacleDefinition>>{};
    }

    // Members are constructed in the order they are declared, so the capture already exists when
    // the harness starts and also sees what is logged during start-up. Swapping the two would lose
    // those messages.
    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
};

// Each mesh, by the name the visuals look for, wears the shared material the visuals would give
// it, so a model is drawn the same before and after they set it up; the marks start hidden.
TEST_F(ObstacleModelContentTest, EveryMouldsModelWearsTheSharedMaterialsItsVisualsGiveIt) {
    const std::vector<Ref<ObstacleDefinition>> definitions = Definitions();
    // Without this count an empty list would skip the loop below and the test would pass having
    // checked nothing. It has to change whenever a definition is added or removed.
    ASSERT_EQ(definitions.size(), 43u);
    for (const Ref<ObstacleDefinition>& definition : definitions) {
        // The name of the definition's object doubles as the file name of its mould, so a
        // definition whose object is renamed fails at the lookup below.
        const std::string mould = definition->GetObject().Name();
        SCOPED_TRACE(mould);
        const ObstacleVisuals* visuals = VisualsOf(mould);
        ASSERT_NE(visuals, nullptr);
        // Guards the dereferences that follow. A failed ASSERT leaves the whole test, so the
        // moulds after this one in the list go unchecked until it passes.
        ASSERT_TRUE(visuals->Model && visuals->Model->Root());
        const Object& root = *visuals->Model->Root();
        ExpectLayerZero(root);
        const Object* character = Child(root, "Character");
        ASSERT_NE(character, nullptr);
        // Picks between two materials for the main model: a definition that uses the hue shader
        // wears ObstacleHSVMaterial, the others ObstacleMaterial. The remaining parts do not
        // depend on it.
        const bool colourable = definition->UsesHSVShader();
        const std::string m = "Obstacles/Materials/";
        // One expected mesh object: where it hangs, its name, its mesh and material paths, and
        // whether its renderer starts enabled.
        struct Part {
            const Object* Parent;
            const char* Name;
            std::string Mesh;
            std::string Material;
            bool Shown;
        };
        std::vector<Part> parts{
            {character, "CharacterModel", "Obstacles/Meshes/CharacterModel",
             m + (colourable ? "ObstacleHSVMaterial" : "ObstacleMaterial"), true},
            {character, "Squashable", "Obstacles/Meshes/Squashable", m + "SquashableMat", false},
            {&root, "CharacterShadow", mould == "Native2" ? "Obstacles/Meshes/RainbowShadow" : "Obstacles/Meshes/CharacterShadow",
             m + "ObstacleShadowMaterial", true},
            {&root, "SquashableShad", "Obstacles/Meshes/SquashableShad", m + "SquashableShadMat", false},
        };
        // The second, flat model hangs under the root rather than under "Character", so it does
        // not turn with the billboard. It wears the Alt hue material whatever UsesHSVShader says.
        if (!definition->NonCollideableAnimTiles.empty()) {
            parts.push_back({&root, "CharacterModelAlt", "Obstacles/Meshes/CharacterModelFlat", m + "ObstacleHSVMaterialAlt", true});
        }
        if (!definition->ExtraMaterialName.empty()) {
            parts.push_back({&root, "CharacterModelExtra", "Obstacles/Meshes/RainbowArch", m + definition->ExtraMaterialName, true});
        }
        // The extra one is "Character" itself, which is a child of the root but not a part. With
        // the four basic parts the root has 3 children and "Character" 2, and 5 is 4 + 1. The
        // check catches a stray child that the loop below would never look up.
        EXPECT_EQ(root.Children().size() + character->Children().size(), parts.size() + 1);
        for (const Part& part : parts) {
            SCOPED_TRACE(part.Name);
            const Object* object = Child(*part.Parent, part.Name);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(MeshPath(*object), part.Mesh);
            // Both pointers are dereferenced next, so this has to be an ASSERT.
            ASSERT_TRUE(RendererOf(*object) && MaterialOf(*object));
            EXPECT_EQ(MaterialOf(*object)->Path(), part.Material);
            EXPECT_EQ(RendererOf(*object)->Enabled(), part.Shown);
        }
    }
    log.ExpectNoErrors();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The shaders the visuals rely on: the hue ones cut out or solid as named, shadows blended, and
// every property a monster's copy is given when it is tinted and animated already there, so
// giving it allocates nothing.
TEST_F(ObstacleModelContentTest, TheSharedMaterialsHaveTheirShadersAndHoldWhatTheMonstersSet) {
    // One shared material with the shader and blend mode it must have. Hue marks those that must
    // also hold the colour properties listed further down.
    struct Case {
        const char* Name;
        const char* Shader;
        BlendMode Blend;
        bool Hue;
    };
    const Case cases[] = {
        {"ObstacleHSVMaterial", "Hsv/FastCutout", BlendMode::Opaque, true},
        {"ObstacleHSVMaterialSolid", "Hsv/Fast", BlendMode::Opaque, true},
        {"ObstacleHSVMaterialAlt", "Hsv/FastCutout", BlendMode::Opaque, true},
        {"ObstacleHSVMaterialVert", "Hsv/FastVertexColour", BlendMode::Opaque, true},
        {"ObstacleMaterial", "Unlit/Cutout", BlendMode::Opaque, false},
        {"ObstacleMaterialSolid", "Unlit/Texture", BlendMode::Opaque, false},
        {"ObstacleMatVertCol", "Unlit/VertexColour", BlendMode::Opaque, false},
        {"ObstacleShadowMaterial", "Unlit/Transparent", BlendMode::Alpha, false},
        {"ObstacleShadowVertColMat", "Unlit/Transparent", BlendMode::Alpha, false},
        {"SquashableMat", "Unlit/Cutout", BlendMode::Opaque, false},
        {"SquashableShadMat", "Unlit/Transparent", BlendMode::Alpha, false},
        {"ObstacleRainbowExtra", "Unlit/Cutout", BlendMode::Opaque, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto material = Load<Material>(std::string("Obstacles/Materials/") + c.Name);
        ASSERT_TRUE(material && material->GetShader());
        EXPECT_EQ(material->ShaderName(), c.Shader);
        EXPECT_EQ(material->GetShader()->Blend, c.Blend);
        // Asks for the entry to exist, not for a particular scale, since the scale belongs to
        // whichever sheet is playing.
        EXPECT_TRUE(material->TextureScaleOffsets().contains("_MainTex"));
        if (c.Hue) {
            // Checked one by one, so a failure names the missing property. The values are free; it
            // is their presence that counts.
            for (const char* property : {"_HueShift", "_Sat", "_Val", "_VSU", "_VSW", "_RR", "_RG", "_RB", "_GR", "_GG",
                                         "_GB", "_BR", "_BG", "_BB"}) {
                EXPECT_TRUE(material->Values().contains(property)) << property;
            }
        }
    }
    log.ExpectNoErrors();
}

// A flip-book's sheet holds every tile it names, in tiles of 128 px, and its tile scale is
// written with each frame: the shared materials serve sheets of every size.
TEST_F(ObstacleModelContentTest, EveryFlipBookPlaysASheetOfWholeTiles) {
    for (const Ref<ObstacleDefinition>& definition : Definitions()) {
        SCOPED_TRACE(definition->GetObject().Name());
        const ObstacleVisuals* visuals = VisualsOf(definition->GetObject().Name());
        ASSERT_NE(visuals, nullptr);
        // The main flip-book is required and the extra one optional. A missing main template still
        // goes into the list, so that it fails the null check on its sprite instead of being
        // skipped.
        std::vector<std::shared_ptr<Template>> books{visuals->AnimatedSpriteTemplate};
        if (visuals->AnimatedSpriteTemplateExtra) {
            books.push_back(visuals->AnimatedSpriteTemplateExtra);
        }
        for (const std::shared_ptr<Template>& book : books) {
            const AnimatedSprite* sprite = ComponentOn<AnimatedSprite>(book);
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(sprite->ScaleInCode);
            for (const SpriteAnimationData& anim : sprite->Anims) {
                SCOPED_TRACE(anim.Name);
                // One sheet per animation, which also makes the index 0 below valid.
                ASSERT_EQ(anim.Textures.size(), 1u);
                const std::shared_ptr<Texture>& sheet = anim.Textures[0];
                ASSERT_NE(sheet, nullptr);
                // An animation 4 tiles wide needs a sheet exactly 512 px wide, so a sheet with
                // spare pixels fails just as one that is too small does.
                EXPECT_EQ(sheet->Width(), anim.NumTilesX * 128);
                EXPECT_EQ(sheet->Height(), anim.NumTilesY * 128);
                EXPECT_EQ(sheet->WrapMode(), TextureWrap::Repeat);
                // Tiles are counted from 1, so the end may equal the number of tiles: 16 is
                // allowed on a 4 by 4 sheet, 17 is not.
                EXPECT_LE(anim.EndTile, anim.NumTilesX * anim.NumTilesY);
            }
        }
    }
}

// Compares property lists by name, so their order in the two shaders may differ. Equal sizes
// together with every one of the fast shader's names being found rule out both a missing property
// and an additional one.
TEST_F(ObstacleModelContentTest, TheCutOutHueShaderTakesWhatTheFastHueShaderTakes) {
    const Shader* fast = Shaders::Find("Hsv/Fast");
    ASSERT_NE(fast, nullptr);
    // The vertex-coloured monsters' material takes the same matrix, and says it reads vertex colours.
    for (const char* name : {"Hsv/FastCutout", "Hsv/FastVertexColour"}) {
        SCOPED_TRACE(name);
        const Shader* content = Shaders::Find(name);
        ASSERT_NE(content, nullptr);
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        EXPECT_EQ(content->VertexColour, std::string(name) == "Hsv/FastVertexColour");
        ASSERT_EQ(content->Properties.size(), fast->Properties.size());
        for (std::size_t i = 0; i < fast->Properties.size(); ++i) {
            const ShaderProperty& want = fast->Properties[i];
            const ShaderProperty* got = content->Find(want.Name);
            ASSERT_NE(got, nullptr) << want.Name;
            EXPECT_EQ(got->Kind, want.Kind) << want.Name;
            // Compares the first component of the default only.
            EXPECT_EQ(got->Default.x, want.Default.x) << want.Name;
        }
    }
}

// Turned to the billboard rotation (towards the camera from the rig it hangs under), the quads
// under "Character" face the camera upright and unmirrored; the rainbow's arch, which stays put,
// faces the camera up the hill the same way; the shadows lie flat.
TEST_F(ObstacleModelContentTest, TheQuadsFaceTheCameraUprightAndTheShadowsLieFlat) {
    // The camera stands 4 m above the rig and 6 m towards negative z. The billboard rotation looks
    // from the rig to the camera and the view rotation looks back along the same line, so the
    // right-hand side of one is the left-hand side of the other.
    const Vector3 rig{0, 0.25f, 3};
    const Vector3 camera = rig + Vector3{0, 4, -6};
    const Quaternion billboard = Quaternion::LookRotation(camera - rig, Vector3::Up);
    const Quaternion view = Quaternion::LookRotation(rig - camera, Vector3::Up);
    const Vector3 right = view * Vector3::Right;
    const Vector3 up = view * Vector3::Up;
    struct Case {
        const char* Mesh;
        Quaternion Turn;
        Vector3 Min, Max;
    };
    // Bounds are in mesh space, before any turn. Squashable begins at 0.95, so it overlaps the top
    // 0.05 of the 1 m high CharacterModel, and it stands 0.05 off that quad's plane in z.
    const Case quads[] = {
        {"CharacterModel", billboard, {-0.5f, 0, 0}, {0.5f, 1, 0}},
        {"Squashable", billboard, {-0.25f, 0.95f, 0.05f}, {0.25f, 1.45f, 0.05f}},
        {"RainbowArch", Quaternion::Identity, {-1.4f, 0, 0}, {1.4f, 1.4f, 0}},
    };
    for (const Case& c : quads) {
        SCOPED_TRACE(c.Mesh);
        const auto quad = Load<Mesh>(std::string("Obstacles/Meshes/") + c.Mesh);
        ASSERT_TRUE(quad);
        ASSERT_EQ(quad->Vertices().size(), 4u);
        EXPECT_EQ(quad->GetBounds().Min(), c.Min);
        EXPECT_EQ(quad->GetBounds().Max(), c.Max);
        const float width = c.Max.x - c.Min.x;
        EXPECT_GT(Vector3::Dot(c.Turn * Vector3::Up, up), 0);
        for (std::size_t i = 0; i < 4; ++i) {
            // Only the sign is tested, because the unturned arch stands upright while the camera
            // looks down on it, so its normals cannot point straight at the camera.
            EXPECT_GT(Vector3::Dot(c.Turn * quad->Normals()[i], camera - rig), 0) << "vertex " << i;
            // On the two turned quads local x runs to the camera's left, so u has to fall as x
            // grows: on CharacterModel x = 0.5 carries u = 0. On the arch, which is not turned, x
            // = -1.4 carries u = 0.
            const Vector3 at = c.Turn * quad->Vertices()[i];
            const Vector2 uv = quad->Uvs()[i];
            // u grows to the camera's right from 0 to 1 across the quad, v upwards.
            EXPECT_NEAR(Vector3::Dot(at, right), (uv.x - 0.5f) * width, 1e-5f) << "vertex " << i;
            // Measured in mesh space from the quad's own lower edge: on Squashable y = 1.45 gives
            // (1.45 - 0.95) / 0.5 = 1.
            EXPECT_NEAR(uv.y, (quad->Vertices()[i].y - c.Min.y) / (c.Max.y - c.Min.y), 1e-5f) << "vertex " << i;
        }
    }
    for (const char* flat : {"CharacterShadow", "SquashableShad", "CharacterModelFlat", "RainbowShadow"}) {
        SCOPED_TRACE(flat);
        const auto mesh = Load<Mesh>(std::string("Obstacles/Meshes/") + flat);
        ASSERT_TRUE(mesh);
        // Flat means that the lowest and the highest y are the same. That height must be above 0,
        // so none of these meshes lies in the plane y = 0 of its own space.
        EXPECT_GT(mesh->GetBounds().Min().y, 0);
        EXPECT_EQ(mesh->GetBounds().Min().y, mesh->GetBounds().Max().y);
        for (const Vector3& normal : mesh->Normals()) {
            EXPECT_EQ(normal, Vector3::Up);
        }
    }
}

} // namespace
} // namespace squelbo
