/*
 * Checks that AnimatedSpriteOnGeneratedMesh and an AnimatedSprite on the same object end up
 * drawing the sprite's tile on a quad the size of the object's scale. Both tests build an object
 * through the harness, run two frames, and then read the result back from the components and the
 * drawn material. The log is part of the result: the full setup must report no errors, while the
 * bare object must say what it lacks and still have a material to draw with.
 */
#include "ui/AnimatedSprite.h"
#include "ui/AnimatedSpriteOnGeneratedMesh.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace squelbo {
namespace {

TEST(AnimatedSpriteOnGeneratedMeshTest, DrawsTheSpritesTileOnAQuadOfItsScale) {
    engine::TypeList::RegisterAll();
    // Either component may come first: the quad is written after the sprite's own write.
    for (const bool meshFirst : {false, true}) {
        SCOPED_TRACE(meshFirst);
        engine::test::Harness harness;
        const auto sheetA = std::make_shared<engine::Texture>("SheetA", 128, 128);
        const auto sheetB = std::make_shared<engine::Texture>("SheetB", 128, 128);
        const auto material = std::make_shared<engine::Material>("Sprite");
        engine::test::LogCapture log;
        AnimatedSpriteOnGeneratedMesh* quad = nullptr;
        const engine::Ref<engine::Object> object = harness.Build("Padlock", [&](engine::Object& root) {
            root.GetTransform().SetLocalScale({2, 3, 1});
            const auto addSprite = [&] {
                AnimatedSprite& sprite = *root.AddComponent<AnimatedSprite>();
                SpriteAnimationData tile;
                tile.Textures = {sheetA, sheetB};
                tile.NumTilesX = 4;
                tile.NumTilesY = 8;
                // Scripted frames count from 1, so 22 is tile 21 counted from 0. With a single
                // frame the tile stays the same however many engine frames run.
                tile.ScriptedFrames = {22};
                tile.Type = SpriteAnimationType::Once;
                sprite.Anims = {tile};
            };
            if (!meshFirst) {
                addSprite();
            }
            quad = root.AddComponent<AnimatedSpriteOnGeneratedMesh>().Get();
            quad->Material = material;
            if (meshFirst) {
                addSprite();
            }
        });
        harness.RunFrames(2);
        log.ExpectNoErrors();

        const engine::MeshFilter* filter = object->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->SharedMesh(), quad->GeneratedMesh());
        // The x and y scale, 2 and 3, become the quad's size, and z is 0 because the quad is flat.
        EXPECT_EQ(filter->SharedMesh()->GetBounds().Size(), engine::Vector3(2, 3, 0));

        engine::MeshRenderer* renderer = object->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The asset stays in the front slot exactly as long as the renderer has no material of its
        // own.
        EXPECT_EQ(renderer->SharedMaterials().front() == material, !renderer->HasOwnMaterial());
        EXPECT_EQ(quad->DrawnMaterial(), renderer->Material());
        EXPECT_NE(quad->DrawnMaterial(), material);

        // Tile 21: second texture, row 1, column 1; the quad's offset is one tile lower.
        const engine::Material& drawn = *quad->DrawnMaterial();
        EXPECT_EQ(drawn.MainTexture(), sheetB);
        // Column 1 of 4 gives 1 / 4. Row 1 of the texture's 4 rows would give -0.25, and one tile
        // lower makes that -0.5.
        EXPECT_FLOAT_EQ(drawn.MainTextureOffset().x, 0.25f);
        EXPECT_FLOAT_EQ(drawn.MainTextureOffset().y, -0.5f);
        EXPECT_FLOAT_EQ(drawn.MainTextureScale().x, 0.25f);
        EXPECT_FLOAT_EQ(drawn.MainTextureScale().y, 0.25f);
        // The tile went into the drawn material only, so the material handed in is still without a
        // texture for its other users.
        EXPECT_EQ(material->MainTexture(), nullptr);
    }
}

TEST(AnimatedSpriteOnGeneratedMeshTest, WithoutASpriteOrMaterialItSaysSoAndDrawsPlain) {
    engine::TypeList::RegisterAll();
    engine::test::Harness harness;
    engine::test::LogCapture log;
    AnimatedSpriteOnGeneratedMesh* quad = nullptr;
    harness.Build("Bare", [&quad](engine::Object& root) { quad = root.AddComponent<AnimatedSpriteOnGeneratedMesh>().Get(); });
    harness.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AnimatedSpriteOnGeneratedMesh has no _Material"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AnimatedSpriteOnGeneratedMesh needs an AnimatedSprite"));
    // The two errors do not stop the component: it still has a material, just without a texture.
    ASSERT_NE(quad->DrawnMaterial(), nullptr);
    EXPECT_EQ(quad->DrawnMaterial()->MainTexture(), nullptr);
}

} // namespace
} // namespace squelbo
