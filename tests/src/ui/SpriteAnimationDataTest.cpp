/*
 * Tests the animation record itself: how a frame number becomes a tile, a texture, an offset and a
 * scale, how time moves the frame, and which records are refused. A record must be initialised
 * with a sprite before it can play, so the shared fixture keeps one sprite and the textures, and
 * most tests build a record, initialise it and step it by hand without running engine frames.
 * Authored tiles count from 1 and tile indexes from 0. Frames count along the direction of play,
 * so the same frame number means another tile when playing backwards. The bad records go through
 * the sprite's own start instead.
 */
#include "ui/AnimatedSprite.h"
#include "ui/SpriteAnimationData.h"

#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// Two 4 x 4 textures used as one sheet of 4 tiles per row and 8 rows, top rows on the first.
class SpriteAnimationDataFixture {
protected:
    SpriteAnimationDataFixture() {
        engine::TypeList::RegisterAll();
        // The sprite has no animations here. It is only the owner that a record's Initialise asks
        // for.
        harness.Build("Sprite", [this](engine::Object& root) { sprite = root.AddComponent<AnimatedSprite>().Get(); });
    }

    // The parameter may be at most 3, the number of textures the fixture holds.
    SpriteAnimationData Sheet(int textures = 2) const {
        SpriteAnimationData data;
        data.Name = "Walk";
        data.NumTilesX = 4;
        data.NumTilesY = 8;
        for (int i = 0; i < textures; ++i) {
            data.Textures.push_back(sheets[static_cast<std::size_t>(i)]);
        }
        return data;
    }

    bool Initialise(SpriteAnimationData& data, bool scaled = false) const {
        // The scaling rule belongs to the sprite, not the record, so it is set before the record
        // is initialised with it.
        sprite->ScaleInCode = scaled;
        return data.Initialise(*sprite);
    }

    engine::test::Harness harness;
    AnimatedSprite* sprite = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> sheets{std::make_shared<engine::Texture>("SheetA", 128, 128),
                                                         std::make_shared<engine::Texture>("SheetB", 128, 128),
                                                         std::make_shared<engine::Texture>("SheetC", 128, 128)};
};

// One row of the tile table. StartTile, EndTile and Scripted count from 1 as in content, while
// Frame, Tile and Texture count from 0, with Texture indexing the fixture's sheets.
struct TileCase {
    const char* Name;
    int TilesX;
    int TilesY;
    int Textures;
    std::vector<int> Scripted;
    int StartTile;
    int EndTile;
    bool Backwards;
    bool Scaled;
    int Frame;
    int Tile;
    int Texture;
    engine::Vector2 Offset;
    engine::Vector2 Scale;
};

void PrintTo(const TileCase& c, std::ostream* out) { *out << c.Name; }

class SpriteAnimationTileTest : public SpriteAnimationDataFixture, public ::testing::TestWithParam<TileCase> {};

TEST_P(SpriteAnimationTileTest, PlacesTheFramesTileOnItsTexture) {
    const TileCase& c = GetParam();
    SpriteAnimationData data = Sheet(c.Textures);
    data.NumTilesX = c.TilesX;
    data.NumTilesY = c.TilesY;
    data.ScriptedFrames = c.Scripted;
    data.StartTile = c.StartTile;
    data.EndTile = c.EndTile;
    ASSERT_TRUE(Initialise(data, c.Scaled));
    // Turned before the frame is chosen, so that the frame counts from the far end: frame 0 of
    // tiles 17 to 20 is then index 19 and not 16.
    if (c.Backwards) {
        data.PlayBackward();
    }
    data.StartFromFrame(c.Frame);

    EXPECT_EQ(data.CurrentTileIndex(), c.Tile);
    const FrameData& frame = *data.CurrentFrameData();
    EXPECT_EQ(frame.Texture, sheets[static_cast<std::size_t>(c.Texture)]);
    EXPECT_FLOAT_EQ(frame.Offset.x, c.Offset.x);
    EXPECT_FLOAT_EQ(frame.Offset.y, c.Offset.y);
    EXPECT_FLOAT_EQ(frame.Scale.x, c.Scale.x);
    EXPECT_FLOAT_EQ(frame.Scale.y, c.Scale.y);
}

// One of 4 columns by one of the 4 rows that each texture holds when 8 rows are shared by two.
const engine::Vector2 Quarter{0.25f, 0.25f};

// Within a texture, row r of n gives y = -r / n unscaled and 1 - (r + 1) / n scaled, and x is
// column / columns in both. The last tile, 31, is column 3 in row 3 of the second texture: x is
// 0.75, and y is -0.75 or 0. With three rows on one texture, tile 5 is in row 2, so y is -2 / 3 or
// 0.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SpriteAnimationTileTest,
    ::testing::Values(
        // Tile 21: row 5, column 1, so the second texture's row 1.
        TileCase{"ScriptedTile21", 4, 8, 2, {22}, 0, -1, false, false, 0, 21, 1, {0.25f, -0.25f}, Quarter},
        TileCase{"ScriptedTile21Scaled", 4, 8, 2, {22}, 0, -1, false, true, 0, 21, 1, {0.25f, 0.5f}, Quarter},
        TileCase{"ScriptedTileOnFirstTexture", 4, 8, 2, {1, 7}, 0, -1, false, false, 1, 6, 0, {0.5f, -0.25f}, Quarter},
        // The default range begins at tile -1: the column left of the sheet's first tile.
        TileCase{"DefaultRangeFrame0", 4, 8, 2, {}, 0, -1, false, false, 0, -1, 0, {-0.25f, 0.0f}, Quarter},
        TileCase{"LastTileOfTheSheet", 4, 8, 2, {}, 32, 32, false, false, 0, 31, 1, {0.75f, -0.75f}, Quarter},
        TileCase{"LastTileScaled", 4, 8, 2, {}, 32, 32, false, true, 0, 31, 1, {0.75f, 0.0f}, Quarter},
        TileCase{"RangeForwards", 4, 8, 2, {}, 17, 20, false, false, 2, 18, 1, {0.5f, 0.0f}, Quarter},
        TileCase{"RangeBackwards", 4, 8, 2, {}, 17, 20, true, false, 0, 19, 1, {0.75f, 0.0f}, Quarter},
        TileCase{"OneTextureOfThreeRows", 2, 3, 1, {6}, 0, -1, false, false, 0, 5, 0, {0.5f, -2.0f / 3.0f}, {0.5f, 1.0f / 3.0f}},
        TileCase{"OneTextureOfThreeRowsScaled", 2, 3, 1, {6}, 0, -1, false, true, 0, 5, 0, {0.5f, 0.0f}, {0.5f, 1.0f / 3.0f}}),
    [](const auto& info) { return std::string(info.param.Name); });

class SpriteAnimationDataTest : public SpriteAnimationDataFixture, public ::testing::Test {
protected:
    // Tiles 1 to 4 (0-based 0 to 3) at 8 frames a second, stepped an eighth of a second at a time.
    SpriteAnimationData FourFrames(SpriteAnimationType type) const {
        SpriteAnimationData data = Sheet();
        data.StartTile = 1;
        data.EndTile = 4;
        // A frame lasts 1 / 8 s, exactly the 0.125 the tests pass to Update, so each update moves
        // one frame.
        data.Fps = 8;
        data.Type = type;
        return data;
    }
};

TEST_F(SpriteAnimationDataTest, TheDefaultRangeCoversTheSheetButItsLastTile) {
    SpriteAnimationData data = Sheet();
    ASSERT_TRUE(Initialise(data));
    // The default end of -1 is replaced in the record by 4 * 8 - 1 = 31. From start 0 that makes
    // 32 frames, but they show tiles -1 to 30, so the sheet's last tile, 31, never appears.
    EXPECT_EQ(data.EndTile, 31);
    EXPECT_EQ(data.NumFrames(), 32);
    // Eight rows shared by two textures.
    EXPECT_EQ(data.RowsPerTexture(), 4);
    data.StartFromFrame(data.LastFrame());
    EXPECT_EQ(data.CurrentTileIndex(), 30);
}

TEST_F(SpriteAnimationDataTest, StepsByType) {
    struct Case {
        SpriteAnimationType Type;
        std::vector<int> Tiles;     // after each update
        std::vector<bool> Finished; // after each update
    };
    const std::vector<Case> cases{
        {SpriteAnimationType::Loop, {1, 2, 3, 0, 1, 2, 3, 0, 1}, {false, false, false, true, true, true, true, true, true}},
        // Each wrap turns the range round, so the end tiles show twice.
        {SpriteAnimationType::Bounce, {1, 2, 3, 3, 2, 1, 0, 0, 1}, {false, false, false, true, true, true, true, true, true}},
        {SpriteAnimationType::Once, {1, 2, 3, 3, 3, 3, 3, 3, 3}, {false, false, false, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        SpriteAnimationData data = FourFrames(c.Type);
        ASSERT_TRUE(Initialise(data));
        // The first tile shows before any update, which is why the expected lists begin with tile
        // 1.
        EXPECT_EQ(data.CurrentTileIndex(), 0);
        std::vector<int> tiles;
        std::vector<bool> finished;
        for (std::size_t i = 0; i < c.Tiles.size(); ++i) {
            data.Update(0.125f);
            tiles.push_back(data.CurrentTileIndex());
            // Finished turns true on the fourth update, when the first pass ends, and stays true
            // even while Loop and Bounce go on playing.
            finished.push_back(data.Finished());
        }
        EXPECT_EQ(tiles, c.Tiles);
        EXPECT_EQ(finished, c.Finished);
    }
}

TEST_F(SpriteAnimationDataTest, OnceHoldsItsLastFrameUntilStartedAgain) {
    SpriteAnimationData data = FourFrames(SpriteAnimationType::Once);
    ASSERT_TRUE(Initialise(data));
    // Forty steps of 0.125 s make 5 s, ten times the length of the four frames. Play time keeps
    // counting while the frame stays on the last.
    for (int i = 0; i < 40; ++i) {
        data.Update(0.125f);
    }
    EXPECT_EQ(data.CurrentFrame(), 3);
    EXPECT_TRUE(data.Finished());
    EXPECT_FLOAT_EQ(data.PlayTime(), 5.0f);

    // Start clears the finished state and returns to frame 0, after which updates move the frame
    // again.
    data.Start();
    EXPECT_FALSE(data.Finished());
    EXPECT_EQ(data.CurrentFrame(), 0);
    data.Update(0.125f);
    EXPECT_EQ(data.CurrentFrame(), 1);
}

TEST_F(SpriteAnimationDataTest, ASingleScriptedFrameFinishesOnItsFirstUpdate) {
    SpriteAnimationData data = Sheet();
    data.ScriptedFrames = {22};
    ASSERT_TRUE(Initialise(data));
    EXPECT_FALSE(data.Finished());
    // The step is far shorter than a frame, so a one-frame animation finishes on any first update
    // without waiting out its frame time.
    data.Update(0.01f);
    EXPECT_TRUE(data.Finished());
    EXPECT_EQ(data.CurrentTileIndex(), 21);
}

TEST_F(SpriteAnimationDataTest, TurningRoundKeepsTheTileAndGoesOnFromIt) {
    SpriteAnimationData data = Sheet();
    data.StartTile = 1;
    data.EndTile = 8;
    data.Fps = 8;
    ASSERT_TRUE(Initialise(data));
    for (int i = 0; i < 3; ++i) {
        data.Update(0.125f);
    }
    ASSERT_EQ(data.CurrentTileIndex(), 3);

    // Stopped first to show that turning round also sets the animation going again.
    data.Stop();
    data.PlayBackward();
    EXPECT_FALSE(data.Paused());
    // The frame is mirrored so that the tile stays: with 8 frames, 8 - 1 - 3 = 4. Play time is
    // moved to match, 4 frames at 8 a second being 0.5 s, or the next update would jump.
    EXPECT_EQ(data.CurrentFrame(), 4);
    EXPECT_EQ(data.CurrentTileIndex(), 3);
    EXPECT_FLOAT_EQ(data.PlayTime(), 0.5f);
    data.Update(0.125f);
    // Frame 5 backwards is tile 7 - 5 = 2.
    EXPECT_EQ(data.CurrentTileIndex(), 2);
    EXPECT_FALSE(data.Finished());

    // Mirrored again: frame 5 becomes 7 - 5 = 2, which forwards is tile 2.
    data.PlayForward();
    EXPECT_EQ(data.CurrentTileIndex(), 2);
    data.Update(0.125f);
    EXPECT_EQ(data.CurrentTileIndex(), 3);

    // The direction survives a restart.
    data.PlayBackward();
    // Frame 0 of a backward run is the last tile, so the restart shows 7.
    data.Start();
    EXPECT_FALSE(data.Forwards());
    EXPECT_EQ(data.CurrentTileIndex(), 7);
}

TEST_F(SpriteAnimationDataTest, WithoutAFrameRateItHoldsFrameZero) {
    for (const int fps : {0, -5}) {
        SCOPED_TRACE(fps);
        engine::test::LogCapture log;
        SpriteAnimationData data = FourFrames(SpriteAnimationType::Loop);
        data.Fps = fps;
        // A missing frame rate is logged but does not fail the record, so its first frame can
        // still be shown.
        ASSERT_TRUE(Initialise(data));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpriteAnimationData._Fps must be greater than 0 not " + std::to_string(fps)));
        // Without a rate no frame has a time, so even a requested start leaves the play time at 0,
        // and the updates that follow hold frame 0.
        data.StartFromFrame(2);
        EXPECT_EQ(data.PlayTime(), 0.0f);
        for (int i = 0; i < 5; ++i) {
            data.Update(0.125f);
        }
        EXPECT_EQ(data.CurrentFrame(), 0);
        EXPECT_EQ(data.PlayTime(), 0.0f);
    }
}

TEST_F(SpriteAnimationDataTest, FramesOutsideTheAnimationAreHeldToItsEnds) {
    SpriteAnimationData data = FourFrames(SpriteAnimationType::Loop);
    ASSERT_TRUE(Initialise(data));
    data.StartFromFrame(-1);
    EXPECT_EQ(data.CurrentTileIndex(), 0);
    // The four frames are 0 to 3, so 40 becomes 3, just as -1 becomes 0 above.
    data.StartFromFrame(40);
    EXPECT_EQ(data.CurrentFrame(), 3);
    EXPECT_EQ(data.CurrentTileIndex(), 3);
}

// One way to spoil a valid record and the text its error must contain. Change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BadCase {
    const char* Name;
    void (*Change)(SpriteAnimationData&);
    const char* Error;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.Name; }

class SpriteAnimationBadDataTest : public SpriteAnimationDataFixture, public ::testing::TestWithParam<BadCase> {};

// Through the sprite's start, which reports the bad record and stays idle.
TEST_P(SpriteAnimationBadDataTest, FailsAndNamesTheField) {
    const BadCase& c = GetParam();
    SpriteAnimationData data = Sheet();
    // Spoiled before it is put into the list, because the sprite keeps a copy.
    c.Change(data);
    sprite->Anims = {data};
    engine::test::LogCapture log;
    // Called by hand because the harness built the sprite before it had any animations.
    sprite->DoInit();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Error)) << c.Error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad SpriteAnimationData"));
    EXPECT_EQ(sprite->CurrentAnim(), nullptr);
    // Looks at the sprite's own record, since the local one was never initialised.
    SpriteAnimationData& bad = sprite->Anims.front();
    EXPECT_FALSE(bad.Initialised());
    EXPECT_EQ(bad.CurrentFrameData(), nullptr);
    bad.Update(0.5f); // unplayable, and harmless
    bad.StartFromFrame(3);
    // Neither the update nor the requested frame moved it, as a record that failed to initialise
    // ignores both.
    EXPECT_EQ(bad.CurrentFrame(), 0);
}

// The base sheet has 4 * 8 = 32 tiles on two textures, so 33 is the first number beyond it. With 5
// rows the default end becomes 4 * 5 - 1 = 19, but two rows on each of two textures hold only 16
// tiles. A range of 5 to 3 has no frames.
INSTANTIATE_TEST_SUITE_P(
    Fields, SpriteAnimationBadDataTest,
    ::testing::Values(
        BadCase{"NoColumns", [](SpriteAnimationData& d) { d.NumTilesX = 0; },
                "SpriteAnimationData._NumTilesX must be greater than 0 not 0"},
        BadCase{"NoRows", [](SpriteAnimationData& d) { d.NumTilesY = -1; },
                "SpriteAnimationData._NumTilesY must be greater than 0 not -1"},
        BadCase{"NoTextures", [](SpriteAnimationData& d) { d.Textures.clear(); },
                "SpriteAnimationData._Textures must have some entries"},
        BadCase{"MoreTexturesThanRows", [](SpriteAnimationData& d) { d.NumTilesY = 1; }, "SpriteAnimationData._Textures has 2"},
        BadCase{"ScriptedBeyondTheSheet", [](SpriteAnimationData& d) { d.ScriptedFrames = {1, 33}; },
                "SpriteAnimationData._ScriptedFrames entry 33"},
        BadCase{"ScriptedBelowTileMinusOne", [](SpriteAnimationData& d) { d.ScriptedFrames = {-1}; },
                "SpriteAnimationData._ScriptedFrames entry -1"},
        BadCase{"EndBeyondTheSheet", [](SpriteAnimationData& d) { d.EndTile = 33; }, "SpriteAnimationData._EndTile 33"},
        BadCase{"EmptyRange", [](SpriteAnimationData& d) { d.StartTile = 5, d.EndTile = 3; }, "SpriteAnimationData._EndTile 3"},
        BadCase{"StartBelowZero", [](SpriteAnimationData& d) { d.StartTile = -1; }, "SpriteAnimationData._StartTile -1"},
        // One tile per row puts tile -1 in row -1, before the first texture.
        BadCase{"TileMinusOneOnAOneColumnSheet", [](SpriteAnimationData& d) { d.NumTilesX = 1, d.NumTilesY = 2; },
                "SpriteAnimationData._StartTile 0 shows tile -1"},
        // Five rows over two textures leave two rows on each: the fifth is on neither.
        BadCase{"RowsTheTexturesDoNotHold", [](SpriteAnimationData& d) { d.NumTilesY = 5; }, "SpriteAnimationData._EndTile 19"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpriteAnimationDataTest, AcceptsTheSheetsEdges) {
    // Scripted frame 0 shows tile -1, which is accepted because a sheet with several columns keeps
    // it in row 0. 32 is the sheet's last tile, index 31.
    for (const std::vector<int>& scripted : {std::vector<int>{0}, std::vector<int>{32}}) {
        SpriteAnimationData data = Sheet();
        data.ScriptedFrames = scripted;
        EXPECT_TRUE(Initialise(data)) << scripted.front();
    }
    SpriteAnimationData data = Sheet();
    // The range from the default start 0 to 32 is the longest accepted: 33 frames, tiles -1 to 31.
    data.EndTile = 32;
    EXPECT_TRUE(Initialise(data));
}

} // namespace
} // namespace squelbo
