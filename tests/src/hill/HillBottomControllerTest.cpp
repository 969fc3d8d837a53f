// The hill's bottom laid at the hill's end with the boss on its stand, following the ball, and
// its risers coming up over the approach; with the stand missing or not beyond the horizon.
#include "src/ball/BallFixture.h"

#include "content/HillDatabase.h"
#include "hill/BossMonster.h"
#include "hill/CurrentHill.h"
#include "hill/HillBottomController.h"
#include "hill/HillBottomRiser.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::LogLevel;

// Hill 1 at level 0: 150 m, the horizon mark at 110 m. The bottom has a stand 1 m past its
// pivot, a landscape, lights and one riser from -3 m to 0 m at x 5.
class HillBottomControllerTest : public BallFixture {
protected:
    HillBottomControllerTest() {
        harness.Build("Boss", [this](engine::Object& root) { boss = root.AddComponent<BossMonster>().Get(); });
    }

    HillBottomController& MakeBottom(bool withStand = true) {
        engine::World& world = engine::World::Current();
        harness.Build("Bottom", [&](engine::Object& root) {
            bottom = root.AddComponent<HillBottomController>().Get();
            bottom->Landscape = world.CreateInert("Landscape", &root)->Self();
            bottom->Lights = world.CreateInert("Lights", &root)->Self();
            world.CreateInert("Rock", bottom->Landscape.Get());
            if (withStand) {
                world.CreateInert(std::string(HillBottomController::BossMonsterPositionName), &root)
                    ->GetTransform()
                    .SetLocalPosition({0, 0, 1});
            }
            engine::Object* pillar = world.CreateInert("Pillar", &root);
            pillar->GetTransform().SetLocalPosition({5, 0, 1});
            riser = pillar->AddComponent<HillBottomRiser>().Get();
            riser->StartHeight = -3;
            riser->EndHeight = 0;
        });
        return *bottom;
    }

    // The run's reset and start as the run controller drives them.
    void ResetAndRun() {
        Run().SetState(RunState::ResettingForRun);
        bottom->ResetForRun();
        bottom->Run();
    }

    void BallAt(float x, float z) { BallTransform().SetPosition({x, 0.25f, z}); }
    float PillarHeight() const { return riser->GetTransform().Position().y; }

    BossMonster* boss = nullptr;
    HillBottomController* bottom = nullptr;
    HillBottomRiser* riser = nullptr;
};

TEST_F(HillBottomControllerTest, LaysTheBottomAtTheHillsEndWithTheBossOnItsStand) {
    HillBottomController& controller = MakeBottom();
    BallAt(2, 0);
    ResetAndRun();
    EXPECT_EQ(controller.GetTransform().Position(), engine::Vector3(2, 0, 150));
    ASSERT_NE(HillBottomController::BossMonsterTransform(), nullptr);
    EXPECT_EQ(boss->GetObject().Parent(), &HillBottomController::BossMonsterTransform()->GetObject());
    EXPECT_EQ(boss->GetTransform().Position(), engine::Vector3(2, 0, 151));
    EXPECT_EQ(controller.BossMonsterObject(), &boss->GetObject());
    EXPECT_FLOAT_EQ(PillarHeight(), -3);
    EXPECT_TRUE(controller.Landscape->ActiveSelf());
    EXPECT_TRUE(controller.Lights->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Its x follows the ball's every frame but in the final moments, when the ball steers for the boss.
TEST_F(HillBottomControllerTest, FollowsTheBallSidewaysUntilItsFinalMoments) {
    HillBottomController& controller = MakeBottom();
    ResetAndRun();
    Run().SetState(RunState::RollingTop);
    BallAt(-3, 20);
    Steps(1);
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().x, -3);
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().z, 150);
    Run().SetState(RunState::RollingFinalMoments);
    BallAt(4, 130);
    Steps(1);
    EXPECT_FLOAT_EQ(controller.GetTransform().Position().x, -3);
}

// The stand is at 151 m, 41 m past the horizon mark: the riser climbs its 3 m over those 41 m
// of the approach, unclamped, and holds its height in any other state. The final moments are
// moved past the bottom, so the run stays in its approach.
TEST_F(HillBottomControllerTest, RisersClimbOverTheApproachOnly) {
    HillDatabase::Instance()->FinalMomentsDistance = -100;
    CurrentHill::Instance()->RefreshValues();
    MakeBottom();
    ResetAndRun();
    struct Case {
        RunState State;
        float BallZ;
        float Height;
    };
    const Case cases[] = {
        {RunState::RollingTop, 100, -3},
        {RunState::RollingApproach, 110, -3},
        {RunState::RollingApproach, 130.5f, -1.5f},
        {RunState::RollingApproach, 151, 0},
        {RunState::RollingApproach, 171.5f, 1.5f},
        {RunState::RollingFinalMoments, 100, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ball at " + std::to_string(c.BallZ));
        Run().SetState(c.State);
        BallAt(0, c.BallZ);
        Steps(1);
        EXPECT_NEAR(PillarHeight(), c.Height, 1e-4f);
    }
    ResetAndRun();
    EXPECT_FLOAT_EQ(PillarHeight(), -3) << "every reset lowers it again";
}

TEST_F(HillBottomControllerTest, TheFlightSwitchesTheSceneryOffAndAModeWithoutABottomHidesTheLandscape) {
    HillBottomController& controller = MakeBottom();
    ResetAndRun();
    Run().SetState(RunState::Flying);
    EXPECT_FALSE(controller.Landscape->ActiveSelf());
    EXPECT_FALSE(controller.Landscape->Children().front()->ActiveSelf());
    EXPECT_FALSE(controller.Lights->ActiveSelf());

    SaveData::Instance()->GameMode.Current = GameModeType::MonsterLove;
    ResetAndRun();
    EXPECT_TRUE(controller.Lights->ActiveSelf());
    EXPECT_FALSE(controller.Landscape->ActiveSelf());
    SaveData::Instance()->GameMode.Current = GameModeType::Quest;
    ResetAndRun();
    EXPECT_TRUE(controller.Landscape->ActiveSelf());
    EXPECT_TRUE(controller.Landscape->Children().front()->ActiveSelf());
}

// Without the stand only the error comes at creation: the boss stays where it was and the
// riser at its start height, also over the approach.
TEST_F(HillBottomControllerTest, WithoutAStandTheBossStaysAndTheRisersStayDown) {
    MakeBottom(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HillBottomRiser Bottom needs a BossMonsterPosition node"));
    engine::Object* bossParent = boss->GetObject().Parent();
    ResetAndRun();
    EXPECT_EQ(HillBottomController::BossMonsterTransform(), nullptr);
    EXPECT_EQ(boss->GetObject().Parent(), bossParent);
    Run().SetState(RunState::RollingApproach);
    BallAt(0, 140);
    Steps(1);
    EXPECT_FLOAT_EQ(PillarHeight(), -3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A boss not beyond the horizon mark leaves the rise no distance to spread over.
TEST_F(HillBottomControllerTest, AStandNotBeyondTheHorizonLeavesTheRiserDown) {
    for (const float horizonDistance : {-1.0f, -5.0f}) {
        SCOPED_TRACE(horizonDistance);
        HillDatabase::Instance()->ShowHorizonDistance = horizonDistance;
        CurrentHill::Instance()->RefreshValues();
        MakeBottom();
        const int before = log.Count(LogLevel::Error);
        ResetAndRun();
        EXPECT_EQ(log.Count(LogLevel::Error), before + 1);
        Run().SetState(RunState::RollingApproach);
        BallAt(0, 150);
        Steps(1);
        EXPECT_FLOAT_EQ(PillarHeight(), -3);
        engine::World::Current().Destroy(&bottom->GetObject());
        Steps(1);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HillBottomRiser Pillar cannot rise"));
}

} // namespace
} // namespace squelbo::test
