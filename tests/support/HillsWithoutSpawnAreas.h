#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>

namespace squelbo::test {

// The shipped hill scenes as they were before monsters: the same hill with its spawn areas
// taken out, for tests about the ball and the ground that a monster in the way would upset.
inline std::string HillSceneWithoutSpawnAreas(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (nlohmann::json& root : scene["roots"]) {
        nlohmann::json& children = root["children"];
        for (auto child = children.begin(); child != children.end();) {
            const nlohmann::json& components = child->value("components", nlohmann::json::array());
            const bool spawns = std::any_of(components.begin(), components.end(), [](const nlohmann::json& component) {
                return component.value("type", "") == "HillSpawnAreas";
            });
            child = spawns ? children.erase(child) : child + 1;
        }
    }
    return scene.dump(2);
}

inline std::filesystem::path ShippedHillScene(int hill) {
    return std::filesystem::path(SQUELBO_ASSETS_DIR) / "Scenes" / ("hill" + std::to_string(hill) + ".scene.json");
}

// A copy of the shipped content whose five hills spawn nothing, for a program run with --content.
inline void CopyContentWithoutSpawnAreas(const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(SQUELBO_ASSETS_DIR, to, std::filesystem::copy_options::recursive);
    for (int hill = 1; hill <= 5; ++hill) {
        const std::string text = HillSceneWithoutSpawnAreas(ShippedHillScene(hill));
        std::ofstream(to / "Scenes" / ("hill" + std::to_string(hill) + ".scene.json")) << text;
    }
}

} // namespace squelbo::test
