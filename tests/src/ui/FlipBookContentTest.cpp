/*
 * Checks the flip-book animations in the shipped JSON against rules stricter than those the sprite
 * applies at run time. ForEachFlipBook walks a parsed document and hands the fields of each
 * AnimatedSprite to FlipBookBreaches, which returns one line of text per broken rule. The first
 * test proves the rules on a made-up sprite, and the second applies them to every JSON file under
 * the assets directory that mentions the type. Missing fields are judged by their default values,
 * so leaving a field out can itself be a breach.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// A missing key and a value that is not an integer, such as 1.5 or a string, both count as the
// fallback.
int IntOr(const nlohmann::json& fields, const char* key, int fallback) {
    return fields.contains(key) && fields[key].is_number_integer() ? fields[key].get<int>() : fallback;
}

// What our sheets promise beyond what the sprite checks when it starts: a frame rate, tile numbers
// from 1 with an explicit last tile (the -1 default and tile 0 show the wrong tiles), every
// tile on the sheet, and a first animation that exists.
std::vector<std::string> FlipBookBreaches(const nlohmann::json& sprite) {
    std::vector<std::string> breaches;
    const nlohmann::json anims = sprite.value("_Anims", nlohmann::json::array());
    const int first = IntOr(sprite, "_FirstAnimation", 0);
    // An empty list is allowed with any first index, since there is nothing to start.
    if (!anims.empty() && (first < 0 || first >= static_cast<int>(anims.size()))) {
        breaches.push_back("_FirstAnimation " + std::to_string(first));
    }
    for (const nlohmann::json& anim : anims) {
        const std::string name = anim.value("_Name", std::string("(unnamed)"));
        const int tilesX = IntOr(anim, "_NumTilesX", 1);
        const int tilesY = IntOr(anim, "_NumTilesY", 1);
        const int textures = static_cast<int>(anim.value("_Textures", nlohmann::json::array()).size());
        const int tiles = tilesX * tilesY;
        if (IntOr(anim, "_Fps", 10) < 1) {
            breaches.push_back(name + ": _Fps");
        }
        if (tilesX < 1 || tilesY < 1) {
            breaches.push_back(name + ": tile counts");
        }
        // Each texture has to hold the same whole number of rows: 8 rows on 2 textures is 4 each,
        // while 3 rows on 2 leaves one over.
        if (textures < 1 || textures > tilesY || tilesY % std::max(textures, 1) != 0) {
            breaches.push_back(name + ": _Textures");
        }
        const nlohmann::json scripted = anim.value("_ScriptedFrames", nlohmann::json::array());
        // Scripted tiles count from 1, so a 2 x 2 sheet accepts 1 to 4. Each bad entry gets its
        // own line.
        for (const nlohmann::json& tile : scripted) {
            if (!tile.is_number_integer() || tile.get<int>() < 1 || tile.get<int>() > tiles) {
                breaches.push_back(name + ": _ScriptedFrames " + tile.dump());
            }
        }
        // Scripted frames replace the range, so start and end matter only when there are none.
        if (scripted.empty()) {
            const int start = IntOr(anim, "_StartTile", 0);
            const int end = IntOr(anim, "_EndTile", -1);
            // The defaults 0 and -1 fail here, so content has to state both ends. One tile is a
            // valid range: start 1, end 1.
            if (start < 1 || end < start || end > tiles) {
                breaches.push_back(name + ": _StartTile " + std::to_string(start) + " _EndTile " + std::to_string(end));
            }
        }
    }
    return breaches;
}

// Goes through objects and arrays to any depth. A sprite node is visited and then searched as
// well, so sprites nested below it are found too.
template <class F>
void ForEachFlipBook(const nlohmann::json& node, const F& visit) {
    if (node.is_object()) {
        if (node.value("type", std::string()) == "AnimatedSprite") {
            visit(node.value("fields", nlohmann::json::object()));
        }
        for (const auto& [key, value] : node.items()) {
            ForEachFlipBook(value, visit);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            ForEachFlipBook(item, visit);
        }
    }
}

TEST(FlipBookContentTest, TheRulesCatchEachBreach) {
    const nlohmann::json sprite = nlohmann::json::parse(R"({"_FirstAnimation": 5, "_Anims": [
        {"_Name": "Good", "_Textures": [{}, {}], "_NumTilesX": 4, "_NumTilesY": 8, "_StartTile": 1, "_EndTile": 32},
        {"_Name": "Scripted", "_Textures": [{}], "_NumTilesX": 2, "_NumTilesY": 2, "_ScriptedFrames": [1, 4, 5, 0]},
        {"_Name": "Defaults", "_Textures": [{}]},
        {"_Name": "Still", "_Textures": [{}], "_Fps": 0, "_StartTile": 1, "_EndTile": 1},
        {"_Name": "Uneven", "_Textures": [{}, {}], "_NumTilesY": 3, "_StartTile": 1, "_EndTile": 1}]})");
    // The order is part of the check: the first index comes before the records, which follow in
    // list order. Good ends at tile 4 * 8 = 32, the last one allowed, and so adds nothing.
    EXPECT_EQ(FlipBookBreaches(sprite),
              (std::vector<std::string>{"_FirstAnimation 5", "Scripted: _ScriptedFrames 5", "Scripted: _ScriptedFrames 0",
                                        "Defaults: _StartTile 0 _EndTile -1", "Still: _Fps", "Uneven: _Textures"}));
}

TEST(FlipBookContentTest, EveryShippedFlipBookKeepsTheRules) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SQUELBO_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A cheap text search spares parsing files without the type. The quotes belong to the
        // search, so a longer name such as AnimatedSpriteOnGeneratedMesh does not match.
        if (text.str().find("\"AnimatedSprite\"") == std::string::npos) {
            continue;
        }
        ForEachFlipBook(nlohmann::json::parse(text.str()), [&entry](const nlohmann::json& sprite) {
            for (const std::string& breach : FlipBookBreaches(sprite)) {
                // This failure does not end the test, so one run lists the breaches of all files.
                ADD_FAILURE() << entry.path().string() << ": " << breach;
            }
        });
    }
}

} // namespace
} // namespace squelbo
