// The prize machine's five part flip-books stack into one character: an animation plays in step
// on every part that holds it, every frame shown is painted, and each part keeps to its place in
// the shared frame (the hat's band ends where the wheel's ring sits).
#include "engine/desktop/PngImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::desktop::PngImage;

constexpr int SheetTile = 256;
constexpr int SheetColumns = 4;
const std::vector<std::string> PartNames = {"Body", "Eyes", "Mouth", "Nose", "Hat"};

nlohmann::json Anims(const std::string& part) {
    std::ifstream in(SQUELBO_ASSETS_DIR "/DurIzevid/SpriteAnimations/" + part + "SpriteAnim.template.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    return file["components"][0]["fields"]["_Anims"];
}

PngImage Sheet(const std::string& part) {
    std::string error;
    std::optional<PngImage> sheet = PngImage::ReadFile(SQUELBO_ASSETS_DIR "/Quib/Textures/Quib" + part + "Sheet.png", error);
    EXPECT_TRUE(sheet) << error;
    return sheet ? *sheet : PngImage(SheetTile * SheetColumns, SheetTile * SheetColumns);
}

// Where a tile (numbered from 1) has clay, in tile pixels with y down; empty when it has none.
struct Extent {
    int Left = SheetTile, Top = SheetTile, Right = -1, Bottom = -1;
    bool Empty() const { return Right < 0; }
};

Extent ExtentOf(const PngImage& sheet, int tile) {
    const int left = (tile - 1) % SheetColumns * SheetTile;
    const int top = (tile - 1) / SheetColumns * SheetTile;
    Extent e;
    for (int y = 0; y < SheetTile; ++y) {
        for (int x = 0; x < SheetTile; ++x) {
            if (sheet.At(left + x, top + y)[3] >= 128) {
                e = {std::min(e.Left, x), std::min(e.Top, y), std::max(e.Right, x), std::max(e.Bottom, y)};
            }
        }
    }
    return e;
}

TEST(QuibArtTest, EveryAnimationKeepsInStepOnThePartsThatHoldIt) {
    struct Timing {
        std::size_t Frames;
        int Fps;
        std::string Part;
    };
    std::map<std::string, Timing> seen;
    for (const std::string& part : PartNames) {
        for (const nlohmann::json& anim : Anims(part)) {
            const std::string name = anim["_Name"];
            const Timing timing{anim["_ScriptedFrames"].size(), anim["_Fps"].get<int>(), part};
            EXPECT_EQ(anim["_Type"], "Once") << part << " " << name;
            EXPECT_GE(timing.Frames, 4u) << part << " " << name;
            EXPECT_LE(timing.Frames, 6u) << part << " " << name;
            const auto [first, inserted] = seen.emplace(name, timing);
            if (!inserted) {
                EXPECT_EQ(timing.Frames, first->second.Frames) << name << ": " << part << " against " << first->second.Part;
                EXPECT_EQ(timing.Fps, first->second.Fps) << name << ": " << part << " against " << first->second.Part;
            }
        }
    }
    const std::set<std::string> expected = {"HatOut",    "HatIn",     "MouthOpen", "MouthClose", "NoseSuccess", "NoseFail",
                                            "VeryHappy", "Happy",     "RecieveClay", "Idle1",    "Idle2",       "Idle3",
                                            "Idle4",     "OpenIdle1", "OpenIdle2", "Idle1Off",   "Idle2Off",    "Idle3Off",
                                            "Idle4Off"};
    std::set<std::string> names;
    for (const auto& [name, timing] : seen) {
        names.insert(name);
    }
    EXPECT_EQ(names, expected);
}

TEST(QuibArtTest, EachPartPaintsEveryFrameItShowsInsideItsPlace) {
    // Tile pixels, y down: where each part may have clay in the shared character frame.
    const std::map<std::string, Extent> places = {
        {"Body", {12, 50, 244, 255}}, {"Eyes", {70, 80, 186, 150}},  {"Mouth", {40, 140, 216, 230}},
        {"Nose", {88, 112, 168, 188}}, {"Hat", {76, 6, 180, 80}},
    };
    for (const std::string& part : PartNames) {
        const PngImage sheet = Sheet(part);
        const Extent place = places.at(part);
        std::set<int> tiles;
        for (const nlohmann::json& anim : Anims(part)) {
            for (const nlohmann::json& tile : anim["_ScriptedFrames"]) {
                tiles.insert(tile.get<int>());
            }
        }
        for (const int tile : tiles) {
            const Extent e = ExtentOf(sheet, tile);
            ASSERT_FALSE(e.Empty()) << part << " tile " << tile;
            EXPECT_GE(e.Left, place.Left) << part << " tile " << tile;
            EXPECT_GE(e.Top, place.Top) << part << " tile " << tile;
            EXPECT_LE(e.Right, place.Right) << part << " tile " << tile;
            EXPECT_LE(e.Bottom, place.Bottom) << part << " tile " << tile;
            if (part == "Hat") {
                // The band reaches down to the ring, so hat and brim meet in every frame.
                EXPECT_GE(e.Bottom, 76) << "hat tile " << tile;
            }
        }
    }
}

} // namespace
} // namespace squelbo
