// Loads every scene and template shipped in assets/ the way the game loads them, with the types
// the executable registers, and expects no complaint but the pending ones: content that starts
// to warn fails here.
#include "app/SampleButton.h"
#include "app/SamplePanelOpener.h"
#include "app/SampleSpinner.h"
#include "foundation/BuildDetails.h"
#include "src/ShippedGame.h"
#include "src/content/PendingContentWarnings.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace squelbo {
namespace {

struct ContentItem {
    enum class Kind { Scene, Template };
    Kind Type;
    std::string Name; // a scene's name, a template's content path
};

void PrintTo(const ContentItem& item, std::ostream* out) {
    *out << (item.Type == ContentItem::Kind::Scene ? "scene '" : "template '") << item.Name << "'";
}

constexpr std::string_view SceneExtension = ".scene.json";
constexpr std::string_view TemplateExtension = ".template.json";

std::vector<ContentItem> ShippedItems() {
    const std::filesystem::path root(SQUELBO_ASSETS_DIR);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<ContentItem> items;
    for (const std::string& file : files) {
        if (file.ends_with(SceneExtension)) {
            const std::string name = std::filesystem::path(file).filename().string();
            items.push_back({ContentItem::Kind::Scene, name.substr(0, name.size() - SceneExtension.size())});
        } else if (file.ends_with(TemplateExtension)) {
            items.push_back({ContentItem::Kind::Template, file.substr(0, file.size() - TemplateExtension.size())});
        }
    }
    return items;
}

// What the game has up when it loads the scene, from its variant's start-up: the global and
// prize-machine scenes stay loaded from then on; the world map goes before a run's scenes load.
// The first scene is left out, since its start-up would load these itself; it, the global scenes
// and the samples load on their own.
std::vector<std::string> ScenesLoadedBefore(const std::string& scene) {
    static const std::map<std::string, std::vector<std::string>> before = {
        {"Quib", {"Global"}},
        {"Frontend", {"Global", "Quib"}},
        {"hillgeneric", {"Global", "Quib"}},
        {"hill1", {"Global", "Quib", "hillgeneric"}},
        {"hill2", {"Global", "Quib", "hillgeneric"}},
        {"hill3", {"Global", "Quib", "hillgeneric"}},
        {"hill4", {"Global", "Quib", "hillgeneric"}},
        {"hill5", {"Global", "Quib", "hillgeneric"}},
        {"Quib_PC", {"Global_PC"}},
        {"Quib_PC_Demo", {"Global_PC"}},
        {"Frontend_PC", {"Global_PC", "Quib_PC"}},
        {"hillgeneric_PC", {"Global_PC", "Quib_PC"}},
        {"hillgeneric_PC_Demo", {"Global_PC", "Quib_PC_Demo"}},
    };
    const auto found = before.find(scene);
    return found == before.end() ? std::vector<std::string>() : found->second;
}

class ShippedContentTest : public ::testing::TestWithParam<ContentItem> {
protected:
    bool Loads(const std::string& scene) {
        const engine::AsyncOp<engine::Scene> load = harness.LoadScene(scene);
        return load.IsDone() && !load.Failed();
    }

    static engine::EngineConfig Config() {
        SampleSpinner::Register();
        SampleButton::Register();
        SamplePanelOpener::Register();
        return ShippedGameConfig();
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
};

TEST_P(ShippedContentTest, LoadsWithoutComplaint) {
    const ContentItem& item = GetParam();
    if (item.Type == ContentItem::Kind::Template) {
        EXPECT_NE(engine::ContentStore::Instance().Load<engine::Template>(item.Name), nullptr);
    } else {
        for (const std::string& scene : ScenesLoadedBefore(item.Name)) {
            ASSERT_TRUE(Loads(scene)) << scene;
        }
        harness.RunFrames(1);
        log.Clear(); // what those scenes say is their own cases' business
        ASSERT_TRUE(Loads(item.Name));
        harness.RunFrames(1);
    }
    test::ExpectNoComplaintsButPendingOnes(log);
}

std::string TestName(const ::testing::TestParamInfo<ContentItem>& info) {
    std::string name = (info.param.Type == ContentItem::Kind::Scene ? "Scene_" : "Template_") + info.param.Name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedContentTest, ::testing::ValuesIn(ShippedItems()), TestName);

} // namespace
} // namespace squelbo
