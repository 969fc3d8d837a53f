#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace squelbo::test {
namespace {

namespace fs = std::filesystem;

const fs::path Assets = SQUELBO_ASSETS_DIR;
constexpr std::string_view Suffix = ".template.json";

nlohmann::json Read(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

std::string StemOf(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.substr(0, name.size() - Suffix.size());
}

// The one component of that type on the template's root; null when there is none.
nlohmann::json FieldsOf(const nlohmann::json& root, std::string_view type) {
    for (const auto& component : root.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) {
            return component.value("fields", nlohmann::json::object());
        }
    }
    return nullptr;
}

std::string AssetPath(const nlohmann::json& fields, const char* key) {
    return fields.contains(key) ? fields[key].value("asset", "") : "";
}

// Checked as text: the models come from the art generator and are checked once they exist.
TEST(MonsterTemplateContentTest, EveryMouldHasATemplateNamedAfterItWhoseVisualsNameAModel) {
    int moulds = 0;
    for (const auto& entry : fs::directory_iterator(Assets / "Obstacles/Database")) {
        const std::string mould = StemOf(entry.path());
        SCOPED_TRACE(mould);
        ++moulds;
        ASSERT_EQ(Read(entry.path())["root"]["name"], mould);
        const fs::path mouldFile = Assets / "Obstacles/Moulds" / (mould + std::string(Suffix));
        ASSERT_TRUE(fs::exists(mouldFile));
        const nlohmann::json root = Read(mouldFile)["root"];
        EXPECT_EQ(root["name"], mould);
        const nlohmann::json mouldFields = FieldsOf(root, "ObstacleMould");
        ASSERT_FALSE(mouldFields.is_null());
        const std::string visualsPath = AssetPath(mouldFields, "VisualsTemplate");
        ASSERT_TRUE(visualsPath.starts_with("Obstacles/Visuals/")) << visualsPath;
        const fs::path visualsFile = Assets / (visualsPath + std::string(Suffix));
        ASSERT_TRUE(fs::exists(visualsFile)) << visualsPath;

        const nlohmann::json visuals = FieldsOf(Read(visualsFile)["root"], "ObstacleVisuals");
        ASSERT_FALSE(visuals.is_null());
        const std::string sheet = StemOf(visualsFile);
        EXPECT_EQ(AssetPath(visuals, "_Model"), "Obstacles/Models/" + sheet);
        if (fs::exists(Assets / "Obstacles/Models")) {
            EXPECT_TRUE(fs::exists(Assets / "Obstacles/Models" / (sheet + std::string(Suffix))));
        }
    }
    EXPECT_EQ(moulds, 43);
}

} // namespace
} // namespace squelbo::test
