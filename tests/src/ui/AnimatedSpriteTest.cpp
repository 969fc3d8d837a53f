/*
 * Tests AnimatedSprite as a component: which animation plays, when it moves on, and what ends up
 * in the renderer's material. The fixture builds an object with a renderer and a sprite, and the
 * engine clock is set so that one harness frame moves an animation by one frame, which lets the
 * tests count frames instead of seconds. Tile ranges are authored from 1, while CurrentTileIndex
 * counts from 0. Bad records, names and start indexes are checked through the error log together
 * with the state the sprite is left in. The last test loads the same component from scene JSON.
 */
#include "ui/AnimatedSprite.h"

#include "support/SheetAnims.h"

#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace squelbo {
namespace {

engine::EngineConfig EighthSecondFrames() {
    // The fixture's harness member is initialised from this function's result, so registering here
    // puts the types in place before the harness and any test body.
    engine::TypeList::RegisterAll();
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    // At 8 frames a second an animation frame lasts 0.125 s, which a float holds exactly, so
    // repeated steps add up without rounding drift.
    config.FrameDelta = 0.125;
    return config;
}

// A sprite on a renderer with a shared material, with "Walk" (tiles 0 to 3) and "Wave" (tiles 8
// and 9) at one frame per engine frame, on a 4 x 4 sheet.
class AnimatedSpriteTest : public ::testing::Test {
protected:
    // Start and end count from 1 and both are included: 9 to 10 gives two frames, tiles 8 and 9.
    // The final 8 is the frame rate that matches the engine step.
    SpriteAnimationData Anim(std::string name, int start, int end) const {
        return test::SheetAnim(std::move(name), sheet, 4, 4, start, end, 8);
    }

    // The animations and setUp are applied inside the build callback, so the sprite has them when
    // it starts, and it has started by the time Build returns. Each call points renderer and
    // sprite at the new object, so a test that calls this in a loop destroys the previous object
    // first.
    AnimatedSprite& Make(std::vector<SpriteAnimationData> anims, const std::function<void(AnimatedSprite&)>& setUp = {}) {
        harness.Build("Monster", [&](engine::Object& root) {
            renderer = root.AddComponent<engine::MeshRenderer>().Get();
            renderer->SetSharedMaterial(shared);
            sprite = root.AddComponent<AnimatedSprite>().Get();
            sprite->Anims = std::move(anims);
            if (setUp) {
                setUp(*sprite);
            }
        });
        return *sprite;
    }

    AnimatedSprite& MakeWalkAndWave() { return Make({Anim("Walk", 1, 4), Anim("Wave", 9, 10)}); }

    engine::test::Harness harness{EighthSecondFrames()};
    std::shared_ptr<engine::Texture> sheet = std::make_shared<engine::Texture>("Sheet", 128, 128);
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Shared");
    engine::MeshRenderer* renderer = nullptr;
    AnimatedSprite* sprite = nullptr;
};

TEST_F(AnimatedSpriteTest, WritesEachFrameIntoTheRenderersOwnMaterial) {
    // With ScaleInCode off the sprite writes only texture and offset, and the material keeps its
    // scale of 1. With it on, the scale is written too and the offset follows another row rule.
    for (const bool scaleInCode : {false, true}) {
        SCOPED_TRACE(scaleInCode);
        AnimatedSprite& walker = Make({Anim("Walk", 1, 4)}, [scaleInCode](AnimatedSprite& s) { s.ScaleInCode = scaleInCode; });
        ASSERT_EQ(walker.Material(), renderer->Material());
        ASSERT_NE(walker.Material(), shared);

        // Starting on tile 0, two engine frames lead to tile 2.
        harness.RunFrames(2);
        EXPECT_EQ(walker.CurrentTileIndex(), 2);
        const engine::Material& drawn = *walker.Material();
        EXPECT_EQ(drawn.MainTexture(), sheet);
        // Tile 2 is the first row's third column; the scaled rule measures rows from the top.
        EXPECT_FLOAT_EQ(drawn.MainTextureOffset().x, 0.5f);
        // Row 0 of 4 gives 1 - 1 / 4 = 0.75 under the scaled rule and plain 0 otherwise.
        EXPECT_FLOAT_EQ(drawn.MainTextureOffset().y, scaleInCode ? 0.75f : 0.0f);
        EXPECT_FLOAT_EQ(drawn.MainTextureScale().x, scaleInCode ? 0.25f : 1.0f);
        // The shared material must stay untouched, or other renderers using it would show this
        // sprite's tile.
        EXPECT_EQ(shared->MainTexture(), nullptr);
        harness.GetWorld().Destroy(&walker.GetObject());
        harness.RunFrames(1);
    }
}

TEST_F(AnimatedSpriteTest, PlayResumesTheStoppedAnimationWhileForcePlayRestartsIt) {
    AnimatedSprite& walker = MakeWalkAndWave();
    harness.RunFrames(2);
    // Two frames have brought the walk to frame 2, and the three that follow must not move it.
    walker.Stop();
    harness.RunFrames(3);
    EXPECT_EQ(walker.CurrentFrame(), 2);

    // Playing the animation that is already current only lifts the stop, so the next frame is 3
    // and not 1.
    walker.Play("Walk");
    harness.RunFrames(1);
    EXPECT_EQ(walker.CurrentFrame(), 3);

    walker.Stop();
    // ForcePlay rewinds at once: frame and play time are 0 before another engine frame has run.
    walker.ForcePlay("Walk");
    EXPECT_EQ(walker.CurrentFrame(), 0);
    EXPECT_FLOAT_EQ(walker.CurrentAnim()->PlayTime(), 0.0f);
    harness.RunFrames(1);
    EXPECT_EQ(walker.CurrentFrame(), 1);

    // Another name switches at once to that animation's first frame. Wave starts at authored tile
    // 9, which is index 8, and its last frame index is 1 because it has two frames.
    walker.Play("Wave");
    EXPECT_EQ(walker.CurrentAnim()->Name, "Wave");
    EXPECT_EQ(walker.CurrentTileIndex(), 8);
    EXPECT_EQ(walker.LastFrame(), 1);
}

TEST_F(AnimatedSpriteTest, AnUnknownNameIsLoggedAndTheCurrentAnimationGoesOn) {
    AnimatedSprite& walker = MakeWalkAndWave();
    harness.RunFrames(1);
    engine::test::LogCapture log;
    // The lookup fails before anything is changed, so Walk keeps its position and goes from frame
    // 1 to 2 on the next engine frame.
    walker.ForcePlay("Run");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animation data Run not found"));
    EXPECT_EQ(walker.CurrentAnim()->Name, "Walk");
    harness.RunFrames(1);
    EXPECT_EQ(walker.CurrentFrame(), 2);
    EXPECT_TRUE(walker.HasAnim("Wave"));
    EXPECT_FALSE(walker.HasAnim("Run"));
    EXPECT_EQ(walker.GetAnimData("Run"), nullptr);
    // The record keeps its authored numbering, so this is 9 although the tile shown for it is 8.
    EXPECT_EQ(walker.GetAnimData("Wave")->StartTile, 9);
}

TEST_F(AnimatedSpriteTest, ShowFrameHoldsTheFrame) {
    AnimatedSprite& walker = MakeWalkAndWave();
    walker.ShowFrame(2);
    harness.RunFrames(3);
    EXPECT_EQ(walker.CurrentFrame(), 2);
    // A share t of the four frames gives frame t * 4 - 1: 0.5 shows frame 1 and 1.0 shows frame 3.
    walker.ShowFrameAtNormalisedTime(0.5f);
    EXPECT_EQ(walker.CurrentFrame(), 1);
    walker.ShowFrameAtNormalisedTime(1.0f);
    EXPECT_EQ(walker.CurrentFrame(), 3);
    walker.ShowFrameAtNormalisedTime(0.0f); // frame -1, held to the first
    EXPECT_EQ(walker.CurrentFrame(), 0);
}

// A held tile is written once; whatever else writes into the material meanwhile, and a material
// handed over, get the tile again on the next frame.
TEST_F(AnimatedSpriteTest, AHeldTileIsWrittenAgainOnlyAfterTheMaterialChanged) {
    AnimatedSprite& walker = MakeWalkAndWave();
    walker.ShowFrame(2);
    harness.RunFrames(1);
    const engine::Material& drawn = *walker.Material();
    const engine::Vector2 offset = drawn.MainTextureOffset();
    // The stamp changes with a write to the material, so an equal stamp two frames later shows
    // that the held tile was not written again.
    const std::uint64_t written = drawn.ChangeStamp();
    harness.RunFrames(2);
    EXPECT_EQ(drawn.ChangeStamp(), written);

    const auto other = std::make_shared<engine::Texture>("Other", 8, 8);
    const auto elsewhere = engine::Vector2(0.75f, 0.75f);
    // Each write touches one property only, so the sprite has to notice a changed texture and a
    // changed offset separately.
    const std::function<void(engine::Material&)> foreignWrites[] = {
        [&other](engine::Material& m) { m.SetMainTexture(other); },
        [elsewhere](engine::Material& m) { m.SetMainTextureOffset(elsewhere); },
    };
    for (const auto& write : foreignWrites) {
        write(*walker.Material());
        harness.RunFrames(1);
        EXPECT_EQ(drawn.MainTexture(), sheet);
        EXPECT_EQ(drawn.MainTextureOffset(), offset);
    }

    const auto handedOver = std::make_shared<engine::Material>("HandedOver");
    // The frame is still held at this point, so only the change of material can cause the write.
    walker.SetMaterial(handedOver);
    harness.RunFrames(1);
    EXPECT_EQ(handedOver->MainTexture(), sheet);
    EXPECT_EQ(handedOver->MainTextureOffset(), offset);
}

TEST_F(AnimatedSpriteTest, ABadFirstAnimationLeavesTheSpriteIdle) {
    engine::test::LogCapture log;
    // Without textures the record fails to initialise when the sprite starts. Wave is valid but is
    // not started in its place.
    SpriteAnimationData broken = Anim("Walk", 1, 4);
    broken.Textures.clear();
    AnimatedSprite& walker = Make({broken, Anim("Wave", 9, 10)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpriteAnimationData._Textures must have some entries"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad SpriteAnimationData"));
    EXPECT_EQ(walker.CurrentAnim(), nullptr);
    EXPECT_EQ(walker.CurrentFrameData(), nullptr);
    harness.RunFrames(2);
    // The sprite has taken the renderer's material even though it is idle, but has written nothing
    // into it.
    EXPECT_EQ(walker.Material()->MainTexture(), nullptr);

    // The bad one cannot be played, reported once; the good one still works.
    log.Clear();
    // The log was cleared after the start's own errors, so the count covers these two calls, and
    // the second must not report again.
    walker.Play("Walk");
    walker.Play("Walk");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(walker.CurrentAnim(), nullptr);
    // Wave starts on tile 8 and one engine frame takes it to 9.
    walker.Play("Wave");
    harness.RunFrames(1);
    EXPECT_EQ(walker.CurrentTileIndex(), 9);
    EXPECT_EQ(walker.Material()->MainTexture(), sheet);
}

TEST_F(AnimatedSpriteTest, AFirstAnimationOutsideTheListStartsTheFirst) {
    // With two animations the valid indexes are 0 and 1, so these are the nearest values on either
    // side.
    for (const int first : {2, -1}) {
        SCOPED_TRACE(first);
        // The capture has to exist before Make, because the error is logged while the sprite
        // starts.
        engine::test::LogCapture log;
        AnimatedSprite& walker = Make({Anim("Walk", 1, 4), Anim("Wave", 9, 10)},
                                      [first](AnimatedSprite& s) { s.FirstAnimation = first; });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_FirstAnimation " + std::to_string(first) + " is not in _Anims"));
        // An index outside the list falls back to the first record, unlike a bad first record,
        // which leaves the sprite idle.
        ASSERT_NE(walker.CurrentAnim(), nullptr);
        EXPECT_EQ(walker.CurrentAnim()->Name, "Walk");
        harness.GetWorld().Destroy(&walker.GetObject());
        harness.RunFrames(1);
    }
}

TEST_F(AnimatedSpriteTest, WithoutAnimationsItStaysIdleAndQuiet) {
    AnimatedSprite& idle = Make({});
    engine::test::LogCapture log;
    // Play reports the unknown name. The other three calls have no current animation to act on and
    // must simply return.
    idle.Play("Walk");
    idle.PlayBackward();
    idle.ShowFrame(3);
    idle.Stop();
    harness.RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animation data Walk not found"));
    EXPECT_EQ(idle.CurrentFrameData(), nullptr);
    // Having nothing to play does not count as finished, so code waiting for the end of an
    // animation is not told that it came.
    EXPECT_FALSE(idle.Finished());
    // With an empty list the sprite does not even take the renderer's material.
    EXPECT_EQ(idle.Material(), nullptr);
    EXPECT_EQ(renderer->Material()->MainTexture(), nullptr);
}

TEST_F(AnimatedSpriteTest, FollowsTheAttachedRenderersMaterialWhenAskedTo) {
    for (const bool follow : {false, true}) {
        SCOPED_TRACE(follow);
        AnimatedSprite& walker = Make({Anim("Walk", 1, 4)}, [follow](AnimatedSprite& s) { s.AlwaysUseAttachedRenderer = follow; });
        // Holding a shared pointer keeps the first material alive, so the comparison after the
        // swap cannot be fooled by a reused address.
        const std::shared_ptr<engine::Material> first = walker.Material();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>("Swapped"));
        harness.RunFrames(1);
        // A following sprite picks up the renderer's new material on the next frame. Otherwise it
        // stays with the first, and the swapped one never gets the sheet.
        EXPECT_EQ(walker.Material() != first, follow);
        EXPECT_EQ(renderer->Material()->MainTexture() == sheet, follow);
        harness.GetWorld().Destroy(&walker.GetObject());
        harness.RunFrames(1);
    }
}

TEST(AnimatedSpriteContentTest, ReadsItsAnimationsFromContent) {
    engine::test::Harness harness(EighthSecondFrames());
    auto& store = engine::ContentStore::Instance();
    // The scene refers to its textures by these paths, so they are added before it is loaded.
    store.AddItem("Test/SheetA", std::make_shared<engine::Texture>("Test/SheetA", 128, 128));
    store.AddItem("Test/SheetB", std::make_shared<engine::Texture>("Test/SheetB", 128, 128));
    store.AddSceneJson("FlipBookTest", R"({"format": 1, "roots": [{"name": "Quad", "components": [
        {"type": "AnimatedSprite", "fields": {"_ScaleInCode": true, "_AlwaysUseAttachedRenderer": true,
            "_FirstAnimation": 1, "_Anims": [
            {"_Name": "Idle", "_Textures": [{"asset": "Test/SheetA"}], "_StartTile": 1, "_EndTile": 1},
            {"_Name": "Tile21", "_Textures": [{"asset": "Test/SheetA"}, {"asset": "Test/SheetB"}],
             "_NumTilesX": 4, "_NumTilesY": 8, "_Fps": 12, "_ScriptedFrames": [22], "_StartTile": 3,
             "_EndTile": 5, "_Type": "Once"}]}}]}]})");
    engine::test::LogCapture log;
    ASSERT_TRUE(harness.LoadScene("FlipBookTest").IsDone());
    log.ExpectNoErrors();
    const AnimatedSprite* sprite = harness.GetWorld().Find("Quad")->GetComponent<AnimatedSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->ScaleInCode);
    EXPECT_TRUE(sprite->AlwaysUseAttachedRenderer);
    const SpriteAnimationData& tile = sprite->Anims.at(1);
    // _FirstAnimation is 1, so the second record is current as soon as the scene has loaded.
    EXPECT_EQ(sprite->CurrentAnim(), &tile);
    EXPECT_EQ(tile.Fps, 12);
    EXPECT_EQ(tile.StartTile, 3);
    EXPECT_EQ(tile.EndTile, 5);
    EXPECT_EQ(tile.Type, SpriteAnimationType::Once);
    // The scripted frame 22 decides the tile, index 21. The range 3 to 5 is read into the record
    // but not played.
    EXPECT_EQ(sprite->CurrentTileIndex(), 21);
    EXPECT_EQ(sprite->CurrentFrameData()->Texture->Path(), "Test/SheetB");
    // Tile 21 lies in row 1 of the second texture's 4 rows, and the scaled rule gives 1 - 2 / 4 =
    // 0.5.
    EXPECT_FLOAT_EQ(sprite->CurrentFrameData()->Offset.y, 0.5f);
    // The defaults of an animation content leaves alone.
    const SpriteAnimationData& idle = sprite->Anims.at(0);
    EXPECT_EQ(idle.Fps, 10);
    EXPECT_EQ(idle.NumFrames(), 1);
    EXPECT_EQ(idle.Type, SpriteAnimationType::Loop);
}

} // namespace
} // namespace squelbo
