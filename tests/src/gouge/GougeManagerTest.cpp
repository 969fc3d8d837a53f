// The queue of live gouges: a third makes the oldest die, a reset clears the queue.
#include "gouge/Gouge.h"
#include "gouge/GougeCollider.h"
#include "gouge/GougeManager.h"
#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"
#include "run/InGameController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace squelbo::test {
namespace {

using engine::Vector3;
using State = InGameController::State;

// Drives a real manager through whole strokes and raised game states, then compares two counts:
// the manager's queue, which drops a gouge once it starts dying, and the child objects, which keep
// it until it is destroyed. Time passes only when a test runs the harness, so each check sits at a
// known point in a gouge's death.
class GougeManagerTest : public ::testing::Test {
protected:
    GougeManagerTest() {
        harness.Build("GougeManager", [this](engine::Object& root) { manager = root.AddComponent<GougeManager>().Get(); });
    }

    // Long enough for a fixed capsule as well as the end one.
    Gouge& Stroke(float x) {
        // Dereferences the result unchecked, so this helper only works while gouging is allowed.
        Gouge& gouge = *manager->StartNewGouge({x, 0, 0}, true);
        // Points run from z 0.4 to 2.4, six steps of 0.4 from the start at 0.
        for (int i = 1; i <= 6; ++i) {
            gouge.AddPoint({x, 0, 0.4f * static_cast<float>(i)});
        }
        gouge.Stop();
        harness.RunFrames(1);
        return gouge;
    }
    int GougeObjects() const {
        int count = 0;
        for (const engine::Object* child : manager->GetObject().Children()) {
            count += child->Name() == "Gouge" ? 1 : 0;
        }
        return count;
    }

    // Members are initialised before the constructor's body runs, so the recorder is already in
    // place when the manager is built.
    engine::test::Harness harness;
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
    GougeManager* manager = nullptr;
};

TEST_F(GougeManagerTest, AThirdGougeMakesTheFirstDieWhichLosesItsCapsulesAtHalfASecondAndGoesAtOne) {
    Gouge& first = Stroke(-2);
    const engine::Ref<Gouge> firstRef(&first);
    ASSERT_EQ(first.Spline()->Order, 0);
    ASSERT_GE(first.Collider()->Colliders.size(), 1u);
    // Weak handles taken now, because the gouge gives up its collider halfway through dying and
    // they could not be reached through it afterwards.
    const engine::Ref<GougeSectionCollider> fixedCapsule = first.Collider()->Colliders[0];
    const engine::Ref<GougeSectionCollider> endCapsule = first.Collider()->EndCollider;
    Stroke(0);
    EXPECT_FALSE(first.Dieing);
    Stroke(2);
    EXPECT_TRUE(first.Dieing);
    EXPECT_EQ(manager->NumGouges(), 2);
    EXPECT_EQ(GougeObjects(), 3) << "the dying one is still seen";

    // Death began when the third stroke started, so the checks fall just over 0.45, 0.55 and 1.05
    // seconds into it, either side of each threshold.
    harness.RunSeconds(0.45);
    EXPECT_TRUE(fixedCapsule);
    harness.RunSeconds(0.1);
    EXPECT_FALSE(fixedCapsule) << "fixed capsules go after half a second";
    ASSERT_TRUE(endCapsule);
    EXPECT_FALSE(endCapsule->GetObject().ActiveInHierarchy()) << "and the ball can no longer catch the end";
    EXPECT_EQ(first.Collider(), nullptr);
    harness.RunSeconds(0.5);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(GougeObjects(), 2);
}

TEST_F(GougeManagerTest, AResetDestroysTheQueuedGougesLetsTheDyingFinishAndStartsTheOrderAgain) {
    Gouge& dying = Stroke(-2);
    const engine::Ref<Gouge> dyingRef(&dying);
    Stroke(0);
    Stroke(2);
    // Drops the sounds of the three strokes, so the single stop counted below comes from the
    // reset.
    audio->Clear();
    InGameController::StateChanged.Raise(State::ResettingForRun);
    harness.RunFrames(1);
    EXPECT_EQ(manager->NumGouges(), 0);
    EXPECT_EQ(GougeObjects(), 1);
    EXPECT_TRUE(dyingRef) << "a dying gouge finishes on its own";
    ASSERT_EQ(audio->Posts("Gouge").size(), 1u);
    EXPECT_EQ(audio->Posts("Gouge")[0].Action, engine::AudioAction::Stop);
    EXPECT_EQ(GougeSpline::NextSplineOrder, 0);
    EXPECT_EQ(Stroke(0).Spline()->Order, 0);
    harness.RunSeconds(1);
    EXPECT_FALSE(dyingRef);
}

TEST_F(GougeManagerTest, TheFlightClearsTheQueueButOtherStatesLeaveIt) {
    Stroke(0);
    // The same gouge stays queued through all three states, which leaves Flying something to
    // clear.
    for (const State state : {State::RollingTop, State::RollingApproach, State::RollingFinalMoments}) {
        InGameController::StateChanged.Raise(state);
        EXPECT_EQ(manager->NumGouges(), 1);
    }
    InGameController::StateChanged.Raise(State::Flying);
    // No frame runs in between: the queue empties during the raise itself.
    EXPECT_EQ(manager->NumGouges(), 0);
}

TEST_F(GougeManagerTest, NoGougeWhileGougingIsNotAllowed) {
    manager->GougingAllowed = false;
    EXPECT_EQ(manager->StartNewGouge({0, 0, 0}, true), nullptr);
    EXPECT_EQ(GougeObjects(), 0);
}

} // namespace
} // namespace squelbo::test
