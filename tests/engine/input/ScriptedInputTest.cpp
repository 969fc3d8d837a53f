/*
 * Drives a whole engine with scripted input and checks what game code sees of it. ScriptedInput
 * queues calls and applies them at the start of the next frame, or of the frame given to At. A
 * probe component then records the mouse button and pointer on each frame and fixed step through
 * the same static Input calls a game would use. A test therefore queues its input first, runs
 * frames, and then looks at the recorded samples, where index 0 is frame 1.
 */
#include "engine/test/ScriptedInput.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

// What the game saw of button 0 and the pointer in each frame and each fixed step.
class PointerProbe : public Component {
public:
    // The order of the fields matters, since OnFrame fills a sample by position.
    struct Sample {
        int Frame;
        bool Down, Held, Up;
        Vector2 Position;
    };
    std::vector<Sample> Frames;
    std::vector<bool> FixedDowns;

    void OnFrame() override {
        Frames.push_back({Time::FrameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                          Input::GetMouseButtonUp(0), Input::MousePosition()});
    }
    // Recorded apart from the frames because a frame can run several fixed steps, or none.
    void OnFixedStep() override { FixedDowns.push_back(Input::GetMouseButtonDown(0)); }
};

class ScriptedInputTest : public ::testing::Test {
protected:
    // Members are built in the order written, and the two below use the engine, so it has to come
    // first.
    Harness Engine;
    std::shared_ptr<ScriptedInput> Script = ScriptedInput::Attach(Engine.GetEngine());
    Ref<PointerProbe> Probe = Engine.GetWorld().Create("Probe")->AddComponent<PointerProbe>();
};

TEST_F(ScriptedInputTest, ACallAppliesAtTheNextFrameAndDownLastsOneFrame) {
    Engine.RunFrames(1);
    // One frame has already run, so these calls belong to frame 2, which is sample 1. Sample 0
    // shows the state before the press.
    Script->MouseMove(50, 60);
    Script->Press();
    Engine.SetNextDelta(0.05); // every fixed step of the press frame sees the press
    Engine.RunFrames(2);
    ASSERT_EQ(Probe->Frames.size(), 3u);
    EXPECT_FALSE(Probe->Frames[0].Held);
    EXPECT_TRUE(Probe->Frames[1].Down);
    EXPECT_TRUE(Probe->Frames[1].Held);
    EXPECT_EQ(Probe->Frames[1].Position, Vector2(50, 60));
    EXPECT_FALSE(Probe->Frames[2].Down);
    EXPECT_TRUE(Probe->Frames[2].Held);
    // Three steps in the long press frame, one in the next.
    EXPECT_EQ(Probe->FixedDowns, (std::vector<bool>{true, true, true, false}));
}

TEST_F(ScriptedInputTest, StepsRunAtTheStartOfTheirFrame) {
    std::vector<int> ranAt;
    // The step runs before the input of frame 3 is committed, so a press made inside it is already
    // visible in that frame.
    Script->At(3, [&](ScriptedInput& input) {
        ranAt.push_back(Time::FrameCount());
        input.PressButton("Fire"); // inside a step: this same frame
    });
    Script->At(4, [](ScriptedInput& input) { input.ReleaseButton("Fire"); });
    std::vector<bool> down, held, up;
    for (int frame = 1; frame <= 5; ++frame) {
        Engine.RunFrames(1);
        down.push_back(Input::GetButtonDown("Fire"));
        held.push_back(Input::GetButton("Fire"));
        up.push_back(Input::GetButtonUp("Fire"));
    }
    EXPECT_EQ(ranAt, (std::vector<int>{3}));
    EXPECT_EQ(down, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, false, false, true, false}));

    // A frame already past runs at the next one.
    Script->At(1, [&](ScriptedInput&) { ranAt.push_back(Time::FrameCount()); });
    Engine.RunFrames(1);
    // Five frames have run by then, so the step asked for at frame 1 runs at frame 6, once.
    EXPECT_EQ(ranAt, (std::vector<int>{3, 6}));
}

TEST_F(ScriptedInputTest, TapPressesForOneFrameAtThePoint) {
    Engine.RunFrames(1);
    // Queues both halves of the tap: the press lands in frame 2 and the release in frame 3, with
    // no second call needed.
    Script->Tap(120, 80);
    Engine.RunFrames(3);
    ASSERT_EQ(Probe->Frames.size(), 4u);
    const auto& press = Probe->Frames[1];
    const auto& release = Probe->Frames[2];
    EXPECT_TRUE(press.Down && press.Held && !press.Up);
    EXPECT_TRUE(!release.Down && !release.Held && release.Up);
    // The pointer stays at the tapped point for the release, so a click handler sees both halves
    // in the same place.
    EXPECT_EQ(release.Position, Vector2(120, 80));
    EXPECT_FALSE(Probe->Frames[3].Up);
}

TEST_F(ScriptedInputTest, DragMovesEvenlyAlongThePathAndReleasesAtItsEnd) {
    // An L of lengths 30 and 10, covered in four frames: 10 pixels a frame.
    Script->Drag({{0, 0}, {30, 0}, {30, 10}}, 4);
    // Four frames of dragging need a fifth for the release. The sixth shows that the pointer then
    // rests at the end.
    Engine.RunFrames(6);
    ASSERT_EQ(Probe->Frames.size(), 6u);
    // The pace follows the length of the whole path, 40 / 4 = 10 per frame, not the number of
    // points. After three moves it has gone 30 and stands on the corner; the fourth covers the
    // short side.
    const std::vector<Vector2> expected{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 10}, {30, 10}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Probe->Frames[i].Position, expected[i]) << "frame " << i + 1;
        // The button is down for samples 0 to 3 and comes up in sample 4, the one that reaches the
        // end of the path.
        EXPECT_EQ(Probe->Frames[i].Held, i < 4) << "frame " << i + 1;
        EXPECT_EQ(Probe->Frames[i].Down, i == 0) << "frame " << i + 1;
        EXPECT_EQ(Probe->Frames[i].Up, i == 4) << "frame " << i + 1;
    }
}

TEST_F(ScriptedInputTest, StateHoldsUntilChanged) {
    Script->SetAxis("Horizontal", -0.5f);
    Script->PressKey(KeyCode::Escape);
    Script->Touch(3, TouchPhase::Began, {10, 10});
    Script->ConnectJoypad("Pad");
    Script->SetMultiTouch(false);
    // Nothing is queued for the later frames, so whatever the reads below find has been carried
    // over from the first.
    Engine.RunFrames(5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    ASSERT_EQ(Input::TouchCount(), 1);
    // The touch began in the first of the five frames and has had no event since, so it has
    // settled to Stationary.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::JoystickNames(), (std::vector<std::string>{"Pad"}));
    EXPECT_FALSE(Input::MultiTouchEnabled());

    Script->ReleaseKey(KeyCode::Escape);
    Script->DisconnectJoypad("Pad");
    Engine.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::JoystickNames().empty());
}

TEST_F(ScriptedInputTest, TeardownClearsTheSnapshot) {
    Script->PressButton("Fire");
    Script->MouseMove(5, 5);
    Engine.RunFrames(1);
    ASSERT_TRUE(Input::GetButton("Fire"));
    Engine.Teardown();
    // Input is read through static calls, which still answer after the teardown. They must give
    // neutral values, or the held button would leak into the next engine.
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Input::MousePosition(), Vector2::Zero);
}

} // namespace
} // namespace engine::test
