/*
 * Checks that InGameAssets makes the run's ball from a template, starts it and takes it away
 * again, and that EnableOnState switches an object on and off with the run's state. Two small
 * templates stand in for content, one with a ball and one without. The ball tests build the
 * assets, look at the world, call Run and look again; the state test raises StateChanged by hand,
 * with no controller in the world.
 */
#include "ball/Tumbix.h"
#include "run/EnableOnState.h"
#include "run/InGameAssets.h"
#include "run/InGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/content/Template.h"
#include "engine/content/TypeList.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace squelbo {
namespace {

using engine::LogLevel;
using State = InGameController::State;

class InGameAssetsTest : public ::testing::Test {
protected:
    // The members are built before this body, so the harness is already up when the templates are
    // added.
    InGameAssetsTest() {
        engine::ContentStore::Instance().AddTemplate("Test/Ball", [](engine::Object& root) {
            root.SetName("Tumbix");
            root.AddComponent<Tumbix>();
        });
        engine::ContentStore::Instance().AddTemplate("Test/Plain", [](engine::Object&) {});
    }

    // Static because it runs while the harness member is being built. The types are registered
    // here so that they are known before the harness starts.
    static engine::EngineConfig Config() {
        engine::TypeList::RegisterAll();
        return engine::test::Harness::TestConfig();
    }

    // The template is set inside the callback because the ball already exists when Build returns,
    // with no frame run in between.
    InGameAssets& MakeAssets(const std::string& ballTemplate) {
        InGameAssets* made = nullptr;
        harness.Build("InGameAssets", [&](engine::Object& root) {
            made = root.AddComponent<InGameAssets>().Get();
            made->TumbixTemplate = engine::ContentStore::Instance().Load<engine::Template>(ballTemplate);
        });
        return *made;
    }

    // Declared before the harness, so it captures from before the harness starts until after it
    // has been torn down.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
};

TEST_F(InGameAssetsTest, MakesTheBallUnderTheTemplatesOwnNameStartsItAndTakesItAway) {
    InGameAssets& assets = MakeAssets("Test/Ball");
    Tumbix* ball = Tumbix::Instance();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(assets.Ball(), ball);
    EXPECT_EQ(ball->GetObject().Name(), "Tumbix");
    EXPECT_EQ(harness.GetWorld().Find("Tumbix"), &ball->GetObject());
    EXPECT_EQ(ball->CurrentState(), Tumbix::State::NotStarted);

    assets.Run();
    EXPECT_EQ(ball->CurrentState(), Tumbix::State::HillRolling);

    harness.GetWorld().Destroy(&assets.GetObject());
    // The destruction takes effect with the next frame. The ball goes as well, although only the
    // assets object was destroyed.
    harness.RunFrames(1);
    EXPECT_EQ(Tumbix::Instance(), nullptr);
    EXPECT_EQ(harness.GetWorld().Find("Tumbix"), nullptr);
    log.ExpectNoErrors();
}

// The run goes on without a ball; the clone stays until the scene goes.
TEST_F(InGameAssetsTest, ATemplateWithoutABallSaysSoAndLeavesTheRunWithoutOne) {
    InGameAssets& assets = MakeAssets("Test/Plain");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Plain is missinf vital component"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(assets.Ball(), nullptr);
    EXPECT_EQ(Tumbix::Instance(), nullptr);
    EXPECT_NE(harness.GetWorld().Find("Plain"), nullptr);
    // Run has to cope with the missing ball, and ProgressSafe answers 0 when there is none.
    assets.Run();
    EXPECT_EQ(Tumbix::ProgressSafe(), 0.0f);
}

TEST_F(InGameAssetsTest, AnObjectOnStateShowsOnlyInItsStatesWithEverythingBelowIt) {
    engine::Object* shown = nullptr;
    engine::Object* child = nullptr;
    harness.Build("Shown", [&](engine::Object& root) {
        shown = &root;
        root.AddComponent<EnableOnState>()->EnabledStates = {State::RollingTop, State::RollingApproach};
        child = harness.GetWorld().CreateInert("Child", &root);
    });
    EXPECT_TRUE(shown->ActiveSelf()) << "keeps its own flag until the first change";

    InGameController::StateChanged.Raise(State::Loading);
    EXPECT_FALSE(shown->ActiveSelf());
    // The child's own flag is cleared, not just its place under an inactive parent.
    EXPECT_FALSE(child->ActiveSelf());
    // The object is off at this moment, so its component must still hear state changes while
    // inactive; otherwise nothing could show it again.
    InGameController::StateChanged.Raise(State::RollingApproach);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_TRUE(child->ActiveSelf());
    InGameController::StateChanged.Raise(State::RollingFinalMoments);
    EXPECT_FALSE(shown->ActiveInHierarchy());
}

} // namespace
} // namespace squelbo
