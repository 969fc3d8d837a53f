/*
 * Reads the shipped moulds as plain JSON and checks their bounce components without building
 * engine objects. Each mould is scanned for component types that begin with ObstacleBounce, and a
 * rainbow's name then leads to its definition, where the collision points are compared. Both kinds
 * of file wrap their object in "root", which RootOf strips. A file that cannot be read or parsed
 * makes nlohmann throw, which fails the test.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

namespace fs = std::filesystem;

nlohmann::json RootOf(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in)["root"];
}

std::vector<std::string> BounceBehavioursOf(const nlohmann::json& root) {
    std::vector<std::string> behaviours;
    for (const auto& component : root.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        if (type.starts_with("ObstacleBounce")) {
            behaviours.push_back(type);
        }
    }
    return behaviours;
}

// A mould takes one bounce behaviour at most. The rainbow takes its first contact circle for the
// way through its middle, so that circle must lie between the others.
TEST(MonsterBounceContentTest, MouldsHaveOneBehaviourAtMostAndARainbowsFirstCircleIsItsMiddle) {
    int rainbows = 0;
    for (const auto& entry : fs::directory_iterator(SQUELBO_ASSETS_DIR "/Obstacles/Moulds")) {
        const nlohmann::json mould = RootOf(entry.path());
        const std::string name = mould["name"];
        SCOPED_TRACE(name);
        const std::vector<std::string> behaviours = BounceBehavioursOf(mould);
        EXPECT_LE(behaviours.size(), 1u);
        if (std::find(behaviours.begin(), behaviours.end(), "ObstacleBounceRainbow") == behaviours.end()) {
            continue;
        }
        ++rainbows;
        const nlohmann::json definition = RootOf(SQUELBO_ASSETS_DIR "/Obstacles/Database/" + name + ".template.json");
        const nlohmann::json fields = definition["components"][0]["fields"];
        const nlohmann::json points = fields.value("_CollisionPoints", nlohmann::json::array());
        ASSERT_GE(points.size(), 3u) << "a middle and a side each way";
        float least = points[0][0];
        float most = points[0][0];
        for (const auto& point : points) {
            least = std::min(least, point[0].get<float>());
            most = std::max(most, point[0].get<float>());
        }
        // Without this, circles all at one x would pass the middle check too: three at x 1 give (1
        // + 1) / 2 = 1.
        EXPECT_LT(least, most);
        // Only x counts: points at x 0, -1 and 1 give (-1 + 1) / 2 = 0, which the first one
        // matches.
        EXPECT_FLOAT_EQ(points[0][0].get<float>(), (least + most) / 2);
    }
    // Keeps the test from passing when no mould carries the rainbow and the point checks never
    // ran.
    EXPECT_GE(rainbows, 1);
}

} // namespace
} // namespace squelbo::test
