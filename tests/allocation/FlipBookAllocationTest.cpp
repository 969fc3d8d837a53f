/*
 * Runs six animated sprites in one scene and checks that frames stop allocating once the scene has
 * settled. The loop index picks each sprite's mix of animation type, scaling and drawing method,
 * so one scene covers several combinations. Ten frames run uncounted, then a hundred under the
 * counter.
 */
#include "support/AllocationCounter.h"

#include "ui/AnimatedSprite.h"
#include "ui/AnimatedSpriteOnGeneratedMesh.h"
#include "ui/BillBoard.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace squelbo {
namespace {

// Flip-books of every kind through whole frames: sprites on renderers (scaled or not, one
// re-reading its renderer), generated quads, billboards facing the main camera. Once set up, a
// frame allocates nothing, though tiles change, animations wrap and turn round.
TEST(FlipBookAllocationTest, FramesAllocateNothing) {
    engine::TypeList::RegisterAll();
    engine::test::Harness harness;
    const auto sheetA = std::make_shared<engine::Texture>("SheetA", 128, 128);
    const auto sheetB = std::make_shared<engine::Texture>("SheetB", 128, 128);
    const auto material = std::make_shared<engine::Material>("Sprite");
    // Each sprite gets its own data over the same two sheets. A sheet of 4 by 8 holds 32 tiles,
    // and the range from 13 to 20 is a short part of it, so an animation reaches its end soon and
    // often.
    const auto anim = [&](SpriteAnimationType type) {
        SpriteAnimationData data;
        data.Name = "Walk";
        data.Textures = {sheetA, sheetB};
        data.NumTilesX = 4;
        data.NumTilesY = 8;
        data.Fps = 24;
        data.StartTile = 13;
        data.EndTile = 20;
        data.Type = type;
        return data;
    };
    harness.Build("Camera", [](engine::Object& root) { root.AddComponent<engine::Camera>()->SetMain(true); });
    for (int i = 0; i < 6; ++i) {
        harness.Build("Sprite" + std::to_string(i), [&](engine::Object& root) {
            // Sprites 0 to 2 draw through a renderer and 3 to 5 through a generated quad. As i % 3
            // runs through 0, 1, 2 in both halves, each type value is tried with both; sprite 4,
            // for example, is a scaled quad with type 1.
            const bool quad = i >= 3;
            if (!quad) {
                root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
            }
            AnimatedSprite& sprite = *root.AddComponent<AnimatedSprite>();
            sprite.Anims = {anim(static_cast<SpriteAnimationType>(i % 3))};
            sprite.ScaleInCode = i % 2 == 0;
            sprite.AlwaysUseAttachedRenderer = i == 1;
            if (quad) {
                root.AddComponent<AnimatedSpriteOnGeneratedMesh>()->Material = material;
                root.AddComponent<BillBoard>()->FixedCameraBillBoard = false;
            }
        });
    }
    // What the first frames set up is allocated here, before the counter exists; without them it
    // would count against the steady state.
    harness.RunFrames(10);
    std::size_t allocations = 0;
    {
        const test::AllocationCounter counter;
        harness.RunFrames(100);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace squelbo
