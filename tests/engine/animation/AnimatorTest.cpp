/*
 * Drives an Animator through frames and checks which state it is in and where its clip has put the
 * object. A test builds an object with states and transitions, sets bool parameters, runs frames,
 * then reads the current state and the local x position. Setting a parameter only records it. The
 * state changes in the animation pass of a later frame, so a frame has to run between a SetBool
 * and the check of its effect.
 */
#include "AnimationFixture.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentStore.h"

namespace engine::test {
namespace {

class AnimatorTest : public AnimationFixture {
protected:
    // The clip of each state starts and ends at the same x (0, 5 or -5), so a position check tells
    // which clip is applied whatever its time. The returned reference outlives the local Ref, so
    // it holds only while the world keeps the object.
    Animator& BuildAnimator(std::vector<AnimatorTransition> transitions) {
        auto idle = MoveX("Idle", 1, 0, 0, WrapMode::Loop);
        auto run = MoveX("Run", 1, 5, 5, WrapMode::Loop);
        auto fall = MoveX("Fall", 1, -5, -5, WrapMode::ClampForever);
        Ref<Object> object = H().Build("Monster", [&](Object& root) {
            auto animator = root.AddComponent<Animator>();
            animator->States = {{"Idle", idle}, {"Run", run}, {"Fall", fall}};
            animator->Transitions = std::move(transitions);
            animator->DefaultState = "Idle";
        });
        return *object->GetComponent<Animator>();
    }
};

TEST_F(AnimatorTest, TransitionsFollowBoolParametersInTheAnimationPass) {
    Animator& animator = BuildAnimator({{"Idle", "Run", "Moving", true},
                                        {"Run", "Idle", "Moving", false},
                                        {"Any", "Fall", "Falling", true}});
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(animator.GetBool("Moving")) << "unset parameters read false";

    animator.SetBool("Moving", true);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "nothing changes before the pass";
    H().RunFrames(1);
    EXPECT_EQ(animator.CurrentState(), "Run");
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, 5);

    animator.SetBool("Moving", false);
    H().RunFrames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");

    animator.SetBool("Falling", true);
    // Falling stays true for all three frames, so the Any transition matches again at every pass.
    // The state has to stay Fall without being entered anew.
    H().RunFrames(3);
    EXPECT_EQ(animator.CurrentState(), "Fall") << "Any does not re-enter the state it leads to";
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, -5);
    _log.ExpectNoErrors();
}

// Once its clip has ended the animator has nothing to play, yet a parameter set later still
// moves it at the next pass.
TEST_F(AnimatorTest, AnAnimatorWhoseClipHasEndedStillFollowsItsParameters) {
    auto open = MoveX("Open", 0.5f, 0, 1);
    auto shut = MoveX("Shut", 0.5f, 1, 0);
    Ref<Object> object = H().Build("Door", [&](Object& root) {
        auto animator = root.AddComponent<Animator>();
        animator->States = {{"Open", open}, {"Shut", shut}};
        // One of the two always matches. Shut is unset at first and reads false, which selects
        // Open, the state already playing. Were Open re-entered at each pass, its clip would
        // restart and x would not reach 1.
        animator->Transitions = {{"Any", "Shut", "Shut", true}, {"Any", "Open", "Shut", false}};
        animator->DefaultState = "Open";
    });
    Animator& animator = *object->GetComponent<Animator>();
    H().RunFrames(4);
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, 1);

    animator.SetBool("Shut", true);
    H().RunFrames(1);
    EXPECT_EQ(animator.CurrentState(), "Shut");
    H().RunFrames(2);
    EXPECT_FLOAT_EQ(animator.GetTransform().LocalPosition().x, 0);
    _log.ExpectNoErrors();
}

TEST_F(AnimatorTest, TransitionsToUnknownStatesAreReportedAndIgnored) {
    Animator& animator = BuildAnimator({{"Idle", "Fly", "Up", true}});
    // The error is already logged when the build returns, before a parameter is set or a frame
    // runs.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "transition 'Idle' -> 'Fly' names an unknown state"));
    animator.SetBool("Up", true);
    H().RunFrames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ContentTableBindsStatesAndTransitions) {
    ContentStore::Instance().AddSceneJson("Monsters", R"({"format": 1, "roots": [{"name": "Monster", "components": [
        {"type": "Animator", "fields": {
            "_States": [{"_Name": "Idle", "_Clip": {"asset": "Clips/Spin"}}, {"_Name": "Slide", "_Clip": {"asset": "Clips/Slide"}}],
            "_Transitions": [{"_From": "Idle", "_To": "Slide", "_Parameter": "Go", "_Value": true}],
            "_DefaultState": "Idle"}}],
        "children": [{"name": "Panel", "children": [{"name": "Glow"}]}]}]})");
    const AsyncOp<Scene> load = H().LoadScene("Monsters");
    // No frame runs between the request and this check, so the scene load has to be complete when
    // LoadScene returns.
    ASSERT_TRUE(load.IsDone() && !load.Failed());
    Animator& animator = *H().GetWorld().Find("Monster")->GetComponent<Animator>();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetBool("Go", true);
    H().RunFrames(1);
    EXPECT_EQ(animator.CurrentState(), "Slide");
    _log.ExpectNoErrors();
}

} // namespace
} // namespace engine::test
