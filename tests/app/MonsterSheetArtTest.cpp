// The monsters' sheets show what their content says of them: the worm rears up on the frames of
// its loop where it throws the ball, and the puffball's cap is down on the tiles the ball rolls
// over.
#include "engine/desktop/PngImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::desktop::PngImage;

const std::string Assets = SQUELBO_ASSETS_DIR;
constexpr int Tile = 128;

nlohmann::json Read(const std::string& path) {
    std::ifstream in(Assets + "/" + path);
    return nlohmann::json::parse(in);
}

// The fields of the first component of that type on a template's object.
nlohmann::json FieldsOf(const nlohmann::json& file, const std::string& type) {
    const nlohmann::json& root = file.contains("root") ? file["root"] : file;
    for (const auto& component : root.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) {
            return component.value("fields", nlohmann::json::object());
        }
    }
    return nullptr;
}

struct Loop {
    PngImage Sheet;
    int Columns = 0;
    int FirstTile = 0; // 0-based
    int Frames = 0;

    // How high the picture reaches in a frame's tile, in pixels from its bottom.
    int Height(int frame) const {
        const int tile = FirstTile + frame;
        const int left = tile % Columns * Tile;
        const int top = tile / Columns * Tile;
        for (int y = top; y < top + Tile; ++y) {
            for (int x = left; x < left + Tile; ++x) {
                if (Sheet.At(x, y)[3] >= 128) {
                    return top + Tile - y;
                }
            }
        }
        return 0;
    }
};

// The "Default" animation of a sheet's flip-book, with its picture.
Loop DefaultLoop(const std::string& sheet) {
    const nlohmann::json sprite = FieldsOf(Read("Obstacles/Animations/" + sheet + ".template.json"), "AnimatedSprite");
    for (const auto& anim : sprite.value("_Anims", nlohmann::json::array())) {
        if (anim.value("_Name", "") != "Default") {
            continue;
        }
        std::string error;
        std::optional<PngImage> picture = PngImage::ReadFile(Assets + "/Obstacles/Sheets/" + sheet + ".png", error);
        EXPECT_TRUE(picture) << error;
        const int first = anim.value("_StartTile", 1) - 1;
        return {picture ? *picture : PngImage(1, 1), anim.value("_NumTilesX", 1), first, anim.value("_EndTile", 1) - first};
    }
    ADD_FAILURE() << sheet << " has no Default";
    return {PngImage(1, 1), 1, 0, 0};
}

// The frames of `loop` named, as heights, and the others.
std::pair<std::vector<int>, std::vector<int>> Split(const Loop& loop, const std::set<int>& frames) {
    std::vector<int> named;
    std::vector<int> others;
    for (int frame = 0; frame < loop.Frames; ++frame) {
        (frames.contains(frame) ? named : others).push_back(loop.Height(frame));
    }
    EXPECT_FALSE(named.empty());
    EXPECT_FALSE(others.empty());
    return {named, others};
}

TEST(MonsterSheetArtTest, TheWormRearsUpOnItsBigBounceFrames) {
    // The worm's behaviour names them; until it is on the mould, the frames it is to name.
    const nlohmann::json worm = FieldsOf(Read("Obstacles/Moulds/Trap4.template.json"), "ObstacleBounceWorm");
    const std::vector<int> listed = worm.is_object() ? worm.value("_BigBounceFrames", std::vector<int>{}) : std::vector<int>{4, 5, 6};
    const Loop loop = DefaultLoop("TrapWorm");
    const auto [rearing, swaying] = Split(loop, {listed.begin(), listed.end()});
    EXPECT_GT(*std::min_element(rearing.begin(), rearing.end()), *std::max_element(swaying.begin(), swaying.end()) + 6);
}

TEST(MonsterSheetArtTest, ThePuffballsCapIsDownOnTheTilesTheBallPassesOver) {
    const nlohmann::json definition = FieldsOf(Read("Obstacles/Database/Native5.template.json"), "ObstacleDefinition");
    const Loop loop = DefaultLoop("Native5");
    std::set<int> frames;
    for (const int tile : definition.value("_NonCollideableAnimTiles", std::vector<int>{})) {
        frames.insert(tile - loop.FirstTile);
    }
    const auto [ducked, standing] = Split(loop, frames);
    EXPECT_LT(*std::max_element(ducked.begin(), ducked.end()) + 15, *std::min_element(standing.begin(), standing.end()));
}

} // namespace
} // namespace squelbo
