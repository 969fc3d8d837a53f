// The shipped content a run needs: a scene per hill with its manager, and the generic run
// scene in each variant's name.
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "foundation/HillComponentManager.h"
#include "foundation/InGameComponentManager.h"
#include "run/InGameController.h"
#include "src/ShippedGame.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo {
namespace {

class RunScenesContentTest : public ::testing::Test {
protected:
    // The scene's one root, inert, or none when the scene does not build into exactly one.
    engine::Object* SoleRoot(const std::string& scene) {
        std::string error;
        const std::optional<std::vector<engine::Object*>> roots = engine::ContentStore::Instance().BuildScene(scene, error);
        EXPECT_TRUE(roots.has_value()) << scene << ": " << error;
        if (!roots) {
            return nullptr;
        }
        built.insert(built.end(), roots->begin(), roots->end());
        EXPECT_EQ(roots->size(), 1u) << scene;
        return roots->size() == 1 ? roots->front() : nullptr;
    }

    ~RunScenesContentTest() override {
        for (engine::Object* root : built) {
            harness.GetWorld().DestroyImmediateInert(root);
        }
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{ShippedGameConfig()};
    std::vector<engine::Object*> built;
};

TEST_F(RunScenesContentTest, EveryHillHasItsSceneWithItsManagerOnTheRoot) {
    ASSERT_TRUE(harness.LoadScene("Global").IsDone());
    ASSERT_GT(HillDatabase::NumHills(), 0);
    for (int index = 0; index < HillDatabase::NumHills(); ++index) {
        const int id = HillDatabase::Instance()->GetDefintionFromIndex(index)->ID;
        engine::Object* root = SoleRoot(InGameController::HillSceneName(id));
        ASSERT_NE(root, nullptr) << id;
        EXPECT_EQ(root->Name(), "Hill" + std::to_string(id));
        EXPECT_NE(root->GetComponent<HillComponentManager>(), nullptr) << id;
    }
}

TEST_F(RunScenesContentTest, EachVariantsRunSceneHasTheRunManagerOnTheRoot) {
    for (const char* scene : {"hillgeneric", "hillgeneric_PC", "hillgeneric_PC_Demo"}) {
        engine::Object* root = SoleRoot(scene);
        ASSERT_NE(root, nullptr) << scene;
        EXPECT_EQ(root->Name(), "InGame");
        EXPECT_NE(root->GetComponent<InGameComponentManager>(), nullptr) << scene;
    }
}

} // namespace
} // namespace squelbo
