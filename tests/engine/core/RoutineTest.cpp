/*
 * Checks when routines and delayed calls resume, and what ends them. Tests start coroutines on a
 * host component, run frames, and compare marks that carry the frame number in which they were
 * made. The cases cover the different waits, nested routines, stopping by hand, by deactivation
 * and by destruction, and an exception thrown inside a routine.
 */
#include "engine/core/AsyncOp.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Host : public Component {
public:
    std::function<void()> OnFrameOnce;
    void OnFrame() override {
        if (OnFrameOnce) {
            // Takes the function out of the member before calling it, so it runs once and stays
            // alive until the call is over.
            std::exchange(OnFrameOnce, nullptr)();
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Harness harness;
    Ref<Object> object = harness.GetWorld().Create("Host");
    Ref<Host> host = object->AddComponent<Host>();
    std::vector<std::string> marks;

    // Frame 0 stands for everything done before the first RunFrames, as in "start@0".
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    // A coroutine lambda reads its captures from the lambda object and not from the coroutine
    // frame, so the lambda is kept in a variable that lives while the frames run.
    auto routine = [this]() -> Routine {
        Mark("start");
        co_await NextFrame();
        Mark("one");
        co_await NextFrame();
        Mark("two");
    };
    const RoutineHandle handle = host->StartRoutine(routine());
    EXPECT_THAT(marks, ElementsAre("start@0"));
    EXPECT_TRUE(host->IsRunning(handle));
    harness.RunFrames(3);
    EXPECT_THAT(marks, ElementsAre("start@0", "one@1", "two@2"));
    EXPECT_FALSE(host->IsRunning(handle));
}

TEST_F(RoutineTest, SecondsWaitOnScaledTime) {
    harness.GetEngine().SetTargetFrameRate(10);
    auto routine = [this]() -> Routine {
        // At 10 frames per second the clock reads 0.1, 0.2 and 0.3 after three frames, so 0.25 has
        // first passed in frame 3.
        co_await Seconds(0.25f);
        Mark("waited");
    };
    host->StartRoutine(routine());
    harness.RunFrames(5);
    EXPECT_THAT(marks, ElementsAre("waited@3"));
}

TEST_F(RoutineTest, EndOfFrameResumesLaterInTheSameFrame) {
    auto routine = [this]() -> Routine {
        co_await NextFrame();
        Mark("frame");
        co_await EndOfFrame();
        Mark("end");
        // Already resumed at the end of a frame, so this wait goes on to the end of the next one
        // instead of finishing in the same pass.
        co_await EndOfFrame();
        Mark("next end");
    };
    host->StartRoutine(routine());
    harness.RunFrames(3);
    EXPECT_THAT(marks, ElementsAre("frame@1", "end@1", "next end@2"));
}

TEST_F(RoutineTest, AsyncOpResumesInTheFirstRoutinePhaseAfterItIsDone) {
    AsyncOp<int> op;
    // The operation is captured by value, yet Complete on the outer copy ends the wait: copies
    // share one state.
    auto routine = [this, op]() -> Routine {
        co_await op;
        Mark("done " + std::to_string(*op.Result()));
    };
    host->StartRoutine(routine());
    harness.RunFrames(2);
    EXPECT_TRUE(marks.empty());
    op.Complete(7);
    harness.RunFrames(1);
    EXPECT_THAT(marks, ElementsAre("done 7@3"));
}

TEST_F(RoutineTest, AwaitingARoutineStartsItAndWaitsForIt) {
    auto child = [this]() -> Routine {
        Mark("child");
        co_await NextFrame();
        co_await NextFrame();
        Mark("child done");
    };
    auto parent = [this, child]() -> Routine {
        co_await child();
        Mark("parent");
    };
    host->StartRoutine(parent());
    harness.RunFrames(4);
    // The parent goes on in the same frame in which its child ends, without losing a frame in
    // between.
    EXPECT_THAT(marks, ElementsAre("child@0", "child done@2", "parent@2"));
}

TEST_F(RoutineTest, StoppedByDeactivationAndDestructionButNotByDisabling) {
    auto ticker = [this]() -> Routine {
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    };
    host->StartRoutine(ticker());
    host->SetEnabled(false);
    harness.RunFrames(1);
    EXPECT_EQ(marks.size(), 2u); // still running while disabled
    object->SetActive(false);
    harness.RunFrames(2);
    EXPECT_EQ(marks.size(), 2u);
    object->SetActive(true);
    // Activating the object did not bring the first ticker back. Starting a new one adds the third
    // mark at once, and destroying the object before the next frame prevents a fourth.
    const RoutineHandle again = host->StartRoutine(ticker());
    harness.GetWorld().Destroy(object.Get());
    harness.RunFrames(2);
    EXPECT_EQ(marks.size(), 3u);
    // Asked of the world, because the host has been freed together with its object.
    EXPECT_FALSE(harness.GetWorld().IsRunning(again));
}

TEST_F(RoutineTest, StopRoutineAndStartingOnAnInactiveObject) {
    auto ticker = [this]() -> Routine {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    };
    const RoutineHandle handle = host->StartRoutine(ticker());
    harness.RunFrames(1);
    host->StopRoutine(handle);
    harness.RunFrames(2);
    EXPECT_THAT(marks, ElementsAre("tick@1"));

    object->SetActive(false);
    LogCapture capture;
    // Starting on an inactive object gives an empty handle and logs an error instead of throwing.
    EXPECT_FALSE(host->StartRoutine(ticker()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeFiresInALaterFrameOnceTheDelayHasPassed) {
    harness.GetEngine().SetTargetFrameRate(10);
    host->Invoke([this] { Mark("now"); }, 0);
    host->Invoke([this] { Mark("later"); }, 0.25f);
    host->Invoke([this] { Mark("cancelled"); }, 0.5f);
    // Made during frame 1, before its routine pass: even with no delay it waits for frame 2.
    host->OnFrameOnce = [this] { host->Invoke([this] { Mark("made in a frame"); }, 0); };
    EXPECT_TRUE(host->IsInvoking());
    harness.RunFrames(4);
    // After four frames 0.4 seconds have passed, so the call due at 0.5 is still pending and is
    // dropped here.
    host->CancelInvokes();
    harness.RunFrames(4);
    EXPECT_THAT(marks, ElementsAre("now@1", "made in a frame@2", "later@3"));
}

TEST_F(RoutineTest, InvokeIsCancelledByDestruction) {
    host->Invoke([this] { Mark("never"); }, 0.1f);
    // Destroys the component alone; its object stays, but the pending call goes with the
    // component.
    harness.GetWorld().Destroy(host.Get());
    harness.RunFrames(20);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, ExceptionInARoutineEndsItWithAnError) {
    harness.GetWorld().SetRethrow(false);
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    };
    LogCapture capture;
    const RoutineHandle handle = host->StartRoutine(failing());
    harness.RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "routine broke"));
    EXPECT_FALSE(host->IsRunning(handle));
}

} // namespace
} // namespace engine::test
