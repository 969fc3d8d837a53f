#include "Recorder.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/test/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

struct StepCase {
    const char* Name;
    double Delta;
    double Step;
    std::vector<int> Steps; // fixed steps in each of the first frames
};

class FixedStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTable, StepsPerFrameMatchTheClock) {
    EngineConfig config = Harness::TestConfig();
    config.FrameDelta = GetParam().Delta;
    config.FixedStep = GetParam().Step;
    Harness harness(config);
    std::vector<int> steps;
    for (std::size_t i = 0; i < GetParam().Steps.size(); ++i) {
        harness.RunFrames(1);
        steps.push_back(harness.FixedStepsLastFrame());
    }
    EXPECT_EQ(steps, GetParam().Steps);
}

INSTANTIATE_TEST_SUITE_P(Deltas, FixedStepTable,
                         ::testing::Values(StepCase{"ThirtyFps", 1.0 / 30, 0.02, {1, 2, 2, 1, 2, 2}},
                                           StepCase{"SixtyFps", 1.0 / 60, 0.02, {0, 1, 1, 1, 1, 1}},
                                           StepCase{"DeltaEqualsStep", 0.02, 0.02, {1, 1, 1, 1}},
                                           StepCase{"TenFps", 0.1, 0.02, {5, 5, 5}},
                                           // Long frames are clamped to a third of a second,
                                           // and never run more than 16 steps.
                                           StepCase{"LongFrameClamped", 2.0, 0.02, {16, 16, 16}},
                                           StepCase{"StepLongerThanFrame", 0.05, 0.1, {0, 1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameLoopTest, TimeIsTheSumOfScaledDeltasAndTheStepInsideFixedSteps) {
    Harness harness;
    harness.GetEngine().SetTargetFrameRate(30);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Now(), 1.0f / 30);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 30);
    EXPECT_EQ(Time::FrameCount(), 1);
    Time::SetTimeScale(0.5f);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Now(), 1.5f / 30);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 30);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 2.0f / 30);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 30);
}

// A window runs on the wall clock: the delta is the time since the previous frame began.
TEST(FrameLoopTest, AWindowedRunTakesItsDeltaFromTheWallClock) {
    EngineConfig config = Harness::TestConfig();
    config.Headless = false;
    Harness harness(config);
    harness.GetEngine().SetTargetFrameRate(30);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 30) << "the first frame has nothing to measure";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    harness.RunFrames(1);
    EXPECT_GE(Time::UnscaledDeltaTime(), 0.06f);
    EXPECT_LE(Time::UnscaledDeltaTime(), 1.0f / 3) << "long stalls are clamped";
}

// A person's headless run keeps real time as a window does: each frame waits out the target
// frame rate and takes its delta from the wall clock.
TEST(FrameLoopTest, ARealTimeHeadlessRunIsPacedOnTheWallClock) {
    EngineConfig config = Harness::TestConfig();
    config.RealTime = true;
    Harness harness(config);
    harness.GetEngine().SetTargetFrameRate(30);
    const auto start = std::chrono::steady_clock::now();
    harness.GetEngine().Run(6);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.5 / 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    harness.RunFrames(1);
    EXPECT_GE(Time::UnscaledDeltaTime(), 0.06f);
}

// On the fixed clock a window advances as a headless run does, however long its frames take.
TEST(FrameLoopTest, AWindowedRunOnTheFixedClockIgnoresTheWallClock) {
    EngineConfig config = Harness::TestConfig();
    config.Headless = false;
    config.FixedClock = true;
    Harness harness(config);
    harness.GetEngine().SetTargetFrameRate(30);
    harness.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 30);
    EXPECT_FLOAT_EQ(Time::Now(), 2.0f / 30);
}

// A window's frames on the fixed clock wait out the frame rate, unless they run back to back;
// back to back does nothing on the wall clock, where it would make every delta near 0. Sleeping
// gives a floor a loaded machine cannot break; frames that wait for nothing are bounded by half
// the time they would wait, over enough of them that a stalled scheduler keeps the margin.
TEST(FrameLoopTest, AWindowedRunWaitsOutTheFrameRateUnlessItRunsBackToBackOnTheFixedClock) {
    struct Case {
        bool FixedClock;
        bool BackToBack;
        bool Waits;
        int Frames;
    };
    constexpr int frameRate = 10;
    for (const Case c : {Case{true, false, true, 3}, Case{true, true, false, 30}, Case{false, true, true, 3}}) {
        SCOPED_TRACE(testing::Message() << "fixed clock " << c.FixedClock << ", back to back " << c.BackToBack);
        EngineConfig config = Harness::TestConfig();
        config.Headless = false;
        config.FixedClock = c.FixedClock;
        config.BackToBack = c.BackToBack;
        Harness harness(config);
        harness.GetEngine().SetTargetFrameRate(frameRate);
        const auto start = std::chrono::steady_clock::now();
        harness.GetEngine().Run(c.Frames);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double paced = static_cast<double>(c.Frames) / frameRate;
        if (c.Waits) {
            // Each frame lasts at least its share; the slack is for the sleep's rounding.
            EXPECT_GE(seconds, paced - 0.02);
        } else {
            EXPECT_LT(seconds, 0.5 * paced) << "frames that wait for nothing";
        }
    }
}

class StepProbe : public Component {
public:
    std::vector<float> Deltas, Times;
    void OnFixedStep() override {
        Deltas.push_back(Time::DeltaTime());
        Times.push_back(Time::Now());
    }
};

TEST(FrameLoopTest, FixedStepsSeeTheFixedClock) {
    EngineConfig config = Harness::TestConfig();
    config.FrameDelta = 0.05;
    Harness harness(config);
    Ref<StepProbe> probe = harness.GetWorld().Create("Probe")->AddComponent<StepProbe>();
    harness.RunFrames(1);
    EXPECT_THAT(probe->Deltas, ElementsAre(0.02f, 0.02f));
    EXPECT_THAT(probe->Times, ElementsAre(0.02f, 0.04f));
}

TEST(FrameLoopTest, MainThreadWorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Harness harness;
    int ranInFrame = -1;
    std::thread poster([&ranInFrame] { MainThreadQueue::Post([&ranInFrame] { ranInFrame = Time::FrameCount(); }); });
    poster.join();
    EXPECT_EQ(ranInFrame, -1);
    harness.RunFrames(1);
    EXPECT_EQ(ranInFrame, 1);
}

TEST(FrameLoopTest, QuitIsCarriedOutAtTheEndOfTheFrame) {
    Harness harness;
    Ref<Object> root = harness.GetWorld().Create("Root");
    Ref<Recorder> first = root->AddComponent<Recorder>();
    first->OnFrameHook = [](Recorder&) { Application::Quit(); };
    root->AddComponent<Recorder>()->Tag = "After";
    TakeNotes();
    EXPECT_EQ(harness.GetEngine().Run(10), 1);
    EXPECT_TRUE(harness.GetEngine().HasQuit());
    const auto notes = TakeNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "After:Late"), notes.end());
}

// The components hear of the quit once, after the quitting frame's last calls and before anything
// is torn down; only live, enabled ones hear it, and the first failure status is the one kept.
TEST(FrameLoopTest, AQuitRequestTellsLiveComponentsOnceAtTheEndOfItsFrame) {
    Harness harness;
    World& world = harness.GetWorld();
    Ref<Recorder> asker = world.Create("Asker")->AddComponent<Recorder>();
    asker->OnFrameHook = [](Recorder&) { Application::Quit(3); };
    Ref<Recorder> later = world.Create("Later")->AddComponent<Recorder>();
    later->OnFrameHook = [](Recorder&) { Application::Quit(); };
    world.Create("Off")->AddComponent<Recorder>()->SetEnabled(false);
    Ref<Object> gone = world.Create("Gone");
    gone->AddComponent<Recorder>()->OnFrameHook = [gone](Recorder&) { World::Current().Destroy(gone.Get()); };
    TakeNotes();

    EXPECT_EQ(harness.GetEngine().Run(10), 1);
    harness.GetEngine().NotifyAppQuit(); // already told: nothing more
    const std::vector<std::string> notes = TakeNotes();
    const auto quits = std::count_if(notes.begin(), notes.end(), [](const std::string& note) {
        return note.ends_with(":Quit");
    });
    EXPECT_EQ(quits, 2) << ::testing::PrintToString(notes);
    const auto late = std::find(notes.begin(), notes.end(), "Later:Late");
    const auto destroyed = std::find(notes.begin(), notes.end(), "Gone:Destroy");
    const auto quit = std::find(notes.begin(), notes.end(), "Asker:Quit");
    EXPECT_TRUE(late < destroyed && destroyed < quit) << ::testing::PrintToString(notes);
    EXPECT_NE(std::find(notes.begin(), notes.end(), "Later:Quit"), notes.end());
    EXPECT_EQ(harness.GetEngine().ExitStatus(), 3);

    harness.Teardown();
    EXPECT_THAT(TakeNotes(), ::testing::Not(::testing::Contains(::testing::EndsWith(":Quit"))));
    EXPECT_EQ(harness.GetEngine().ExitStatus(), 3) << "kept after shutdown, for the program's exit";
}

// A program that stops for another reason says so itself; a test's teardown says nothing.
TEST(FrameLoopTest, NotifyAppQuitTellsAtOnceAndShutdownAloneNever) {
    {
        Harness harness;
        harness.GetWorld().Create("Told")->AddComponent<Recorder>();
        harness.RunFrames(1);
        TakeNotes();
        harness.GetEngine().NotifyAppQuit();
        harness.GetEngine().NotifyAppQuit();
        EXPECT_THAT(TakeNotes(), ElementsAre("Told:Quit"));
        EXPECT_EQ(harness.GetEngine().ExitStatus(), 0);
    }
    Harness harness;
    harness.GetWorld().Create("Quiet")->AddComponent<Recorder>();
    harness.RunFrames(1);
    TakeNotes();
    harness.Teardown();
    EXPECT_THAT(TakeNotes(), ElementsAre("Quiet:Disable", "Quiet:Destroy"));
}

class PauseProbe : public Component {
public:
    std::vector<bool> Calls;
    void OnAppPause(bool paused) override { Calls.push_back(paused); }
};

TEST(FrameLoopTest, AppPauseReachesLiveEnabledActiveComponentsOnly) {
    Harness harness;
    Ref<PauseProbe> on = harness.GetWorld().Create("On")->AddComponent<PauseProbe>();
    Ref<PauseProbe> off = harness.GetWorld().Create("Off")->AddComponent<PauseProbe>();
    off->SetEnabled(false);
    // Waiting for the frame's destruction pass: it still gets its OnDisable and OnDestroy, but
    // no pause.
    Ref<Object> doomed = harness.GetWorld().Create("Doomed");
    doomed->AddComponent<Recorder>();
    harness.GetWorld().Destroy(doomed.Get());
    TakeNotes();
    harness.GetEngine().NotifyAppPause(true);
    harness.RunFrames(1);
    EXPECT_THAT(on->Calls, ElementsAre(true));
    EXPECT_TRUE(off->Calls.empty());
    EXPECT_THAT(TakeNotes(), ElementsAre("Doomed:Disable", "Doomed:Destroy"));
}

TEST(FrameLoopTest, TraceRecordsFramePhaseAndCallback) {
    Harness harness;
    const auto& trace = harness.StartTrace();
    harness.GetWorld().Create("Traced")->AddComponent<Recorder>();
    harness.SetNextDelta(0.01);
    harness.RunFrames(1);
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(trace[2].Callback, "OnStart");
    EXPECT_EQ(trace[2].Frame, 1);
    EXPECT_EQ(trace[2].Object, "Traced");
    EXPECT_EQ(trace[3].Phase, "Frame");
    EXPECT_EQ(trace[3].Callback, "OnFrame");
    TakeNotes();
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

class CountingSystem : public EngineSystem {
public:
    explicit CountingSystem(int& renders) : _renders(renders) {}
    void OnRender() override { ++_renders; }

private:
    int& _renders;
};

// Every hook a system can have, and the component calls between them, in one note list.
std::vector<std::string>& HookNotes() {
    static std::vector<std::string> notes;
    return notes;
}

class HookRecorder : public EngineSystem {
public:
    explicit HookRecorder(bool initOk = true) : _initOk(initOk) {}
    bool OnInit(const EngineConfig&) override { return Note("Init") && _initOk; }
    void OnPlatformEvents() override { Note("Platform"); }
    void OnInputSnapshot() override { Note("Input"); }
    void OnSceneLoads() override { Note("SceneLoads"); }
    void OnTriggerPass() override { Note("Trigger"); }
    void OnWidgetDispatch() override { Note("Widgets"); }
    void OnAnimationPass() override { Note("Animation"); }
    void OnDebugGui() override { Note("DebugGui"); }
    void OnRender() override { Note("Render"); }
    void OnTeardown() override { Note("Teardown"); }
    void OnShutdown() override { Note("Shutdown"); }

private:
    static bool Note(const char* hook) {
        HookNotes().push_back(hook);
        return true;
    }
    bool _initOk;
};

class HookProbe : public Component {
public:
    void OnStart() override { HookNotes().push_back("start"); }
    void OnFixedStep() override { HookNotes().push_back("fixed"); }
    void OnFrame() override { HookNotes().push_back("frame"); }
    void OnLateFrame() override { HookNotes().push_back("late"); }
    void OnDisable() override { HookNotes().push_back("disable"); }
};

// The core alone, with no facility installed: the frame order of the engine's own rules, with
// a system's hooks in their places.
TEST(FrameLoopTest, ABareEngineCallsItsSystemsHooksInFrameOrder) {
    HookNotes().clear();
    Engine engine;
    engine.AddSystem(std::make_shared<HookRecorder>());
    EngineConfig config = Harness::TestConfig();
    config.FrameDelta = 0.02;
    ASSERT_TRUE(engine.Init(config));
    engine.GetWorld().Create("Probe")->AddComponent<HookProbe>();
    engine.RunFrame();
    engine.Shutdown();
    EXPECT_THAT(HookNotes(), ElementsAre("Init", "Platform", "Input", "SceneLoads", "start", "fixed", "Trigger",
                                         "Widgets", "frame", "Animation", "late", "DebugGui", "Render", "Teardown",
                                         "disable", "Shutdown"));
}

TEST(FrameLoopTest, ASystemThatCannotStartFailsInitAndTheLaterOnesAreNotAsked) {
    class Second : public HookRecorder {};
    HookNotes().clear();
    Engine engine;
    engine.AddSystem(std::make_shared<HookRecorder>(false));
    engine.AddSystem(std::make_shared<Second>());
    EXPECT_FALSE(engine.Init(Harness::TestConfig()));
    EXPECT_THAT(HookNotes(), ElementsAre("Init"));
}

TEST(FrameLoopTest, ASecondSystemOfAKindReplacesTheFirst) {
    Harness harness;
    int first = 0;
    int second = 0;
    harness.GetEngine().AddSystem(std::make_shared<CountingSystem>(first));
    harness.GetEngine().AddSystem(std::make_shared<CountingSystem>(second));
    harness.RunFrames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

} // namespace
} // namespace engine::test
