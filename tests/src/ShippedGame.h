#pragma once

#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/PhysicsLayers.h"
#include "frontend/FrontendController.h"
#include "run/InGameController.h"
#include "shell/MetaGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/TypeList.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/text/Csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

// The test engine's settings for the game as it ships: every game type registered, the shipped
// content, the game's layer names, and the build variant's settings (the build's own unless one
// is named).
// The keys of the shipped text table, as the game reads it.
inline std::set<std::string> ShippedTextKeys() {
    std::ifstream in(std::string(SQUELBO_ASSETS_DIR) + "/Localization.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> keys;
    const std::vector<std::vector<std::string>> rows = engine::ReadCsv(text.str());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        keys.insert(rows[r].front());
    }
    return keys;
}

inline engine::EngineConfig ShippedGameConfig(const std::string& variant = {}) {
    engine::TypeList::RegisterAll();
    BuildDetails::SetVariantOverride(variant);
    engine::EngineConfig config = engine::test::Harness::TestConfig();
    config.ContentRoot = SQUELBO_ASSETS_DIR;
    config.LayerNames = PhysicsLayers::Names();
    return config;
}

// Start-up is behind and the world map waits for the player: the flow shows the front end and
// the front end runs.
inline bool FrontEndRunning() {
    const MetaGameController* meta = MetaGameController::Instance();
    const FrontendController* frontend = FrontendController::Instance();
    return meta != nullptr && meta->CurrentState() == MetaGameController::State::Frontend && frontend != nullptr &&
           frontend->CurrentState() == FrontendController::State::Running;
}

// For a test whose rolls are not about the avalanche: from each run's reset, while the connection
// lives, the avalanche has no speed of its own, so its front trails the ball by its lag (14 m)
// and never catches one that moves. The real avalanche is every test's default.
inline engine::ScopedConnection HoldBackTheAvalanche() {
    return InGameController::StateChanged.SubscribeScoped([](InGameController::State state) {
        BuildDetails* build = BuildDetails::Instance();
        if (state == InGameController::State::ResettingForRun && build != nullptr) {
            build->AvalancheSpeedMultiplier = 0;
        }
    });
}

// For a test or benchmark that is not about the tutorials or the story: while the connection
// lives, the save loads with the tutorials switched off (which also starts the quests) and the
// story seen, so a start from boot plays the hill intro and its music instead of the story. Made
// before the first frame, it acts on the load, before the world map's first reset could show
// either.
inline engine::ScopedConnection SkipTutorials() {
    return SaveData::LoadEvent.SubscribeScoped([] {
        if (SaveData* save = SaveData::Instance()) {
            save->Progress.SetTutorialsOn(false);
            save->Progress.MarkStoryPlayed();
        }
    });
}

// Builds every shipped scene in turn, without starting it, hands its roots to `check` and takes
// them away again; a scene that does not build fails the test.
inline void ForEachShippedScene(const std::function<void(const std::vector<engine::Object*>& roots)>& check) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SQUELBO_ASSETS_DIR) / "Scenes")) {
        const std::string file = entry.path().filename().string();
        constexpr std::string_view suffix = ".scene.json";
        if (!file.ends_with(suffix)) {
            continue;
        }
        const std::string scene = file.substr(0, file.size() - suffix.size());
        SCOPED_TRACE(scene);
        std::string error;
        const auto roots = engine::ContentStore::Instance().BuildScene(scene, error);
        ASSERT_TRUE(roots.has_value()) << error;
        check(*roots);
        for (engine::Object* root : *roots) {
            engine::World::Current().DestroyImmediateInert(root);
        }
    }
}

} // namespace squelbo
