/*
 * Moves a frame counter by hand and checks what scene loads leave in the world, the log and the
 * returned operation. A scene is registered in the content store as JSON or as a builder function,
 * or found as a file under a root folder, and the scene manager then builds it by name, at once or
 * some frames later. Delayed loads finish inside NextFrame, which raises the counter before it
 * asks for what is due.
 */
#include "engine/content/SceneManager.h"

#include "ContentFixture.h"
#include "engine/content/SceneBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Asks for another scene as soon as it is created.
class TestChainLoader : public Component {
public:
    std::string Scene;
    // Runs while ProcessDueLoads is building this component's own scene, so the request is made in
    // the middle of a load. The operation is kept for the test to look at.
    void OnCreate() override { Loads().push_back(SceneManager::Instance().LoadSceneAdditive(Scene)); }
    static std::vector<AsyncOp<engine::Scene>>& Loads() {
        static std::vector<AsyncOp<engine::Scene>> loads;
        return loads;
    }
};

constexpr const char* FieldScene = R"({"format": 1, "roots": [
    {"name": "Cow", "components": [{"type": "TestHealth", "fields": {"_Max": 5}}]}]})";

class SceneManagerTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Registry::Instance().Component<TestChainLoader>("TestChainLoader").Field("_Scene", &TestChainLoader::Scene);
        // The list is a function-local static and outlives a test, so entries from an earlier one
        // would upset the size check.
        TestChainLoader::Loads().clear();
        _store.AddSceneJson("Field", FieldScene);
        Time::Current().Frame = 10;
    }

    // The start of the next frame, as the engine runs it.
    void NextFrame() {
        ++Time::Current().Frame;
        _scenes.ProcessDueLoads();
    }

    ContentStore& _store = ContentStore::Instance();
    SceneManager& _scenes = SceneManager::Instance();
};

TEST_F(SceneManagerTest, AdditiveLoadsGoLiveAfterTheirLatency) {
    for (const int latency : {1, 3}) {
        _scenes.SetLatency(latency);
        const int requested = Time::FrameCount();
        const AsyncOp<Scene> load = _scenes.LoadSceneAdditive("Field");
        // Latency 3 asked for in frame 10 runs frames 11 and 12 here, still unfinished, and the
        // NextFrame after the loop is frame 13. With latency 1 the loop body is skipped.
        while (Time::FrameCount() < requested + latency - 1) {
            NextFrame();
            EXPECT_FALSE(load.IsDone()) << "latency " << latency << ", frame " << Time::FrameCount();
        }
        EXPECT_TRUE(World::Current().RootsOfScene("Field").empty());

        NextFrame();

        ASSERT_TRUE(load.IsDone()) << "latency " << latency;
        ASSERT_FALSE(load.Failed());
        const Scene& scene = *load.Result();
        EXPECT_EQ(scene.Name, "Field");
        ASSERT_EQ(scene.Roots.size(), 1u);
        Object& cow = *scene.Roots[0];
        EXPECT_FALSE(cow.IsTemplate());
        EXPECT_EQ(cow.SceneName(), "Field");
        EXPECT_EQ(cow.GetComponent<TestHealth>()->Current, 5); // created before the op completes
        // Without this the first pass's cow would still be a Field root when the second pass
        // expects none.
        World::Current().Teardown();
    }
    _log.ExpectNoErrors();
}

TEST_F(SceneManagerTest, NextLoadLatencyAppliesOnce) {
    // Used up by the first request: slow is due in frame 13, while normal, asked for later, is
    // done in frame 11.
    _scenes.SetNextLoadLatency(3);
    const AsyncOp<Scene> slow = _scenes.LoadSceneAdditive("Field");
    const AsyncOp<Scene> normal = _scenes.LoadSceneAdditive("Field");

    NextFrame();
    EXPECT_TRUE(normal.IsDone());
    EXPECT_FALSE(slow.IsDone());
    NextFrame();
    NextFrame();
    EXPECT_TRUE(slow.IsDone());
}

TEST_F(SceneManagerTest, FailedLoadsCompleteAfterTheSameLatencyWithOneError) {
    _store.AddSceneJson("Broken", R"({"format": 1, "roots": [)");
    _scenes.FailSceneLoad("Field");
    _scenes.SetLatency(2);
    // Three ways to fail: a name never added, JSON that breaks off, and a valid scene marked by
    // FailSceneLoad. Clearing the log in each pass makes the count of one error apply to that
    // load.
    for (const char* name : {"Nowhere", "Broken", "Field"}) {
        _log.Clear();
        const AsyncOp<Scene> load = _scenes.LoadSceneAdditive(name);
        NextFrame();
        EXPECT_FALSE(load.IsDone()) << name;

        NextFrame();

        ASSERT_TRUE(load.IsDone()) << name;
        EXPECT_TRUE(load.Failed()) << name;
        EXPECT_THAT(load.Error(), HasSubstr("Scene '" + std::string(name) + "' couldn't be loaded"));
        EXPECT_EQ(_log.Count(LogLevel::Error), 1) << name;
        EXPECT_TRUE(_log.Contains(LogLevel::Error, load.Error())) << name;
    }
    EXPECT_TRUE(World::Current().RootsOfScene("Field").empty());

    _scenes.ClearFailures();
    EXPECT_TRUE(_scenes.LoadSceneNow("Field"));
}

TEST_F(SceneManagerTest, LoadsAskedForWhileLoadingWaitForALaterFrame) {
    _store.AddSceneJson("Chain", R"({"format": 1, "roots": [
        {"name": "Loader", "components": [{"type": "TestChainLoader", "fields": {"_Scene": "Field"}}]}]})");
    // With latency 0 the inner request is due in the very frame that makes it. Chain loads in
    // frame 11, yet Field must wait for frame 12.
    _scenes.SetLatency(0);
    const AsyncOp<Scene> chain = _scenes.LoadSceneAdditive("Chain");

    NextFrame();

    ASSERT_TRUE(chain.IsDone());
    ASSERT_EQ(TestChainLoader::Loads().size(), 1u);
    EXPECT_FALSE(TestChainLoader::Loads()[0].IsDone());
    NextFrame();
    EXPECT_TRUE(TestChainLoader::Loads()[0].IsDone());
    EXPECT_EQ(World::Current().RootsOfScene("Field").size(), 1u);
}

TEST_F(SceneManagerTest, LoadNowBuildsSynchronouslyAndUnloadDestroysTheRoots) {
    _store.AddScene("Barn", [](SceneBuilder& builder) {
        Object& barn = builder.Create("Barn");
        // Max is set after AddComponent returns, yet Current is expected to be 2, so it must be
        // taken from Max later than this line.
        barn.AddComponent<TestHealth>()->Max = 2;
        builder.Create("Door", &barn);
        builder.Create("Weathervane").SetPersistent(true);
    });

    ASSERT_TRUE(_scenes.LoadSceneNow("Barn"));
    ASSERT_TRUE(_scenes.LoadSceneNow("Field"));

    EXPECT_THAT(_scenes.LoadedScenes(), ElementsAre("Barn", "Field"));
    const std::vector<Object*> barn = World::Current().RootsOfScene("Barn");
    ASSERT_EQ(barn.size(), 2u);
    EXPECT_EQ(barn[0]->GetComponent<TestHealth>()->Current, 2);
    EXPECT_EQ(barn[0]->Child(0)->Name(), "Door");

    _scenes.UnloadScene("Barn");
    // Unloading only marks the roots, so these raw pointers may still be read here, but not after
    // the destruction pass below.
    EXPECT_TRUE(barn[0]->IsPendingDestroy());
    World::Current().RunDestructionPass();

    // The persistent root survives and still counts as a root of Barn, although Barn has left the
    // list of loaded scenes and a second unload merely warns.
    const std::vector<Object*> kept = World::Current().RootsOfScene("Barn");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->Name(), "Weathervane");
    EXPECT_EQ(World::Current().RootsOfScene("Field").size(), 1u);
    EXPECT_THAT(_scenes.LoadedScenes(), ElementsAre("Field"));
    _scenes.UnloadScene("Barn");
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Scene 'Barn' isn't loaded"));
}

TEST_F(SceneManagerTest, LoadNowFindsSceneFilesAnywhereBelowTheRoot) {
    ASSERT_TRUE(_store.SetRoot(std::string(SQUELBO_TEST_DATA_DIR) + "/content"));

    ASSERT_TRUE(_scenes.LoadSceneNow("Meadow"));
    EXPECT_FALSE(_scenes.LoadSceneNow("Nowhere"));

    const std::vector<Object*> meadow = World::Current().RootsOfScene("Meadow");
    ASSERT_EQ(meadow.size(), 2u);
    EXPECT_EQ(meadow[0]->GetComponent<TestLinks>()->Health->Current, 3);
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneManagerTest, ResetDropsPendingLoads) {
    const AsyncOp<Scene> load = _scenes.LoadSceneAdditive("Field");

    _scenes.Reset();
    NextFrame();
    NextFrame();

    // A dropped operation stays unfinished rather than failing, so a caller that polls IsDone gets
    // no sign of the reset.
    EXPECT_FALSE(load.IsDone());
    EXPECT_TRUE(World::Current().RootsOfScene("Field").empty());
}

} // namespace
} // namespace engine::test
