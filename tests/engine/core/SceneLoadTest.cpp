/*
 * Checks that a scene's roots come to life together and that waiting for a load ends in the right
 * frame. Small scenes are registered in the shared content store and then loaded through the
 * harness, through a routine that awaits the scene manager, or as the engine's first scene. These
 * tests have no fixture, so they empty the shared note list themselves.
 */
#include "Recorder.h"

#include "engine/content/ContentStore.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

void AddTwoRootScene() {
    ContentStore::Instance().AddScene("Two", [](SceneBuilder& scene) {
        scene.Create("A").AddComponent<Recorder>();
        scene.Create("B").AddComponent<Recorder>();
    });
}

TEST(SceneLoadTest, AllRootsOfASceneShareOneCreationBatch) {
    Harness harness;
    AddTwoRootScene();
    TakeNotes();
    const AsyncOp<Scene> load = harness.LoadScene("Two");
    ASSERT_TRUE(load.IsDone());
    ASSERT_FALSE(load.Failed());
    EXPECT_EQ(load.Result()->Roots.size(), 2u);
    const auto notes = TakeNotes();
    // Looks at the creation batch alone; notes made by later frame calls may follow it.
    EXPECT_THAT(std::vector<std::string>(notes.begin(), notes.begin() + 4),
                ElementsAre("A:Create", "B:Create", "A:Enable", "B:Enable"));
    EXPECT_EQ(harness.GetWorld().RootsOfScene("Two").size(), 2u);
}

// A routine that loads a scene and notes the frame in which its wait ends.
class Loader : public Component {
public:
    std::string Scene;
    int Requested = -1;
    int Resumed = -1;
    bool Failed = false;
    bool SawRootsLive = false;

    void OnStart() override { StartRoutine(Load()); }

private:
    Routine Load() {
        Requested = Time::FrameCount();
        // The type is written with its namespace because the member named Scene hides it inside
        // this class.
        const AsyncOp<engine::Scene> op = SceneManager::Instance().LoadSceneAdditive(Scene);
        co_await op;
        Resumed = Time::FrameCount();
        Failed = op.Failed();
        // The short circuit matters: a failed load has no roots to look at.
        SawRootsLive = !Failed && op.Result()->Roots.front()->ActiveInHierarchy();
    }
};

struct LatencyCase {
    const char* Name;
    int Latency;
    const char* Scene;
};

class SceneLatency : public ::testing::TestWithParam<LatencyCase> {};

TEST_P(SceneLatency, WaitEndsInTheFrameTheLoadCompletes) {
    Harness harness;
    AddTwoRootScene();
    SceneManager::Instance().SetLatency(GetParam().Latency);
    harness.FailSceneLoad("Injected");
    LogCapture capture;
    Ref<Loader> loader = harness.GetWorld().Create("Loader")->AddComponent<Loader>();
    // Set after AddComponent but still in time, since OnStart does not read it until frame 1.
    loader->Scene = GetParam().Scene;
    // The request is made in frame 1 and the wait ends Latency frames later. With a latency of 2
    // that is frame 3, and the 4 frames run here leave one to spare.
    harness.RunFrames(GetParam().Latency + 2);
    EXPECT_EQ(loader->Requested, 1);
    EXPECT_EQ(loader->Resumed, 1 + GetParam().Latency);
    const bool shouldLoad = std::string(GetParam().Scene) == "Two";
    EXPECT_EQ(loader->Failed, !shouldLoad);
    EXPECT_EQ(loader->SawRootsLive, shouldLoad);
    // A failed load logs exactly one error, whether the scene is missing or the failure was
    // injected.
    EXPECT_EQ(capture.Count(LogLevel::Error), shouldLoad ? 0 : 1);
    TakeNotes();
}

INSTANTIATE_TEST_SUITE_P(Loads, SceneLatency,
                         ::testing::Values(LatencyCase{"OneFrame", 1, "Two"}, LatencyCase{"TwoFrames", 2, "Two"},
                                           LatencyCase{"MissingScene", 1, "Nowhere"},
                                           LatencyCase{"InjectedFailure", 2, "Injected"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SceneLoadTest, FirstSceneLoadsBeforeFrameOne) {
    // Must come before the harness is built, because its constructor already loads the first
    // scene.
    AddTwoRootScene();
    EngineConfig config = Harness::TestConfig();
    config.FirstScene = "Two";
    Harness harness(config);
    EXPECT_EQ(harness.GetWorld().RootsOfScene("Two").size(), 2u);
    EXPECT_EQ(Time::FrameCount(), 0);
    TakeNotes();
}

} // namespace
} // namespace engine::test
