/*
 * Loads each of the two global scenes in a fresh harness and checks the object that polls input
 * there. InScene walks the roots of one named scene and collects a component type from their
 * children, so the counts ignore objects elsewhere in the world.
 */
#include "input/BackButton.h"
#include "input/SquelboInput.h"
#include "src/ShippedGame.h"

#include "engine/core/Object.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo {
namespace {

template <class T>
std::vector<T*> InScene(engine::World& world, const std::string& scene) {
    std::vector<T*> found;
    for (engine::Object* root : world.RootsOfScene(scene)) {
        for (T* component : root->GetComponentsInChildren<T>(true)) {
            found.push_back(component);
        }
    }
    return found;
}

// Both global scenes poll input from exactly one object, which also carries the back key.
TEST(InputContent, EachGlobalSceneHasOneInputObject) {
    for (const std::string scene : {"Global", "Global_PC"}) {
        SCOPED_TRACE(scene);
        // Declared before the harness, so errors logged while the scene loads are captured too;
        // the duplicate-instance check below relies on that.
        engine::test::LogCapture log;
        engine::test::Harness harness(ShippedGameConfig());
        ASSERT_TRUE(harness.LoadScene(scene).IsDone());
        const std::vector<SquelboInput*> inputs = InScene<SquelboInput>(harness.GetWorld(), scene);
        ASSERT_EQ(inputs.size(), 1u);
        EXPECT_EQ(inputs[0]->GetObject().Name(), "Input");
        EXPECT_NE(inputs[0]->GetObject().GetComponent<BackButton>(), nullptr);
        // Counted over the whole scene: a second BackButton on some other object would pass the
        // check above but fail here.
        EXPECT_EQ(InScene<BackButton>(harness.GetWorld(), scene).size(), 1u);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "More than one instance of SquelboInput"));
    }
}

} // namespace
} // namespace squelbo
