/*
 * Drives HillInput in a running world: a scripted mouse or finger acts, frames pass, and the tests
 * read whether and where the pointer touches the ground. A touch needs a finger down, an unpaused
 * run rolling at the top, and a press that belongs to neither the pause button nor a widget. The
 * touch is worked out as frames run, so a test sets its input first and steps the harness before
 * reading. Changes of the run's state act on the component at once. The content test uses a scene
 * from JSON in place of the fixture.
 */
#include "foundation/PhysicsLayers.h"
#include "input/HillInput.h"
#include "src/input/InputFixture.h"
#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/content/ContentStore.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/WidgetCamera.h"

#include <gtest/gtest.h>

#include <utility>

namespace squelbo::test {
namespace {

using engine::Vector3;
using State = InGameController::State;

// A run at the top of the hill, its camera, and a finger held on the middle of the screen.
class HillInputTest : public InputFixture {
protected:
    // The press is scripted here but no frame is stepped, so a test has to run one before it can
    // expect a touch.
    HillInputTest() {
        MakeInput();
        hill = &Make<HillInput>("HillInput");
        camera = &MakeCamera();
        run = &MakeRun(State::RollingTop);
        // The middle of the 1280 x 720 screen, so the touch ray runs along the camera's line of
        // sight and turns with it.
        script->MouseMove(640, 360);
        script->Press();
    }

    HillInput* hill = nullptr;
    engine::Camera* camera = nullptr;
    InGameController* run = nullptr;
};

TEST_F(HillInputTest, TheCursorTouchesTheGroundOnlyWhileRollingAtTheTop) {
    UISpriteAnimationOnEvent& pauseButton = Make<UISpriteAnimationOnEvent>("PauseButton");
    hill->PauseButton = engine::Ref<UISpriteAnimationOnEvent>(&pauseButton);
    // The button counts as held while its press animation is the one playing.
    pauseButton.OnPressAnimation.Frames = {"PauseDown"};
    pauseButton.OnReleaseAnimation.Frames = {"PauseUp"};
    struct Case {
        const char* What;
        State RunState;
        bool Paused, FingerDown, OnPauseButton, Touches;
    };
    // The rows share one HillInput, and each starts from what the row before left behind. The last
    // row repeats the first after the pause button was held, to show that the touch comes back
    // once it is let go.
    const Case cases[] = {
        {"rolling at the top", State::RollingTop, false, true, false, true},
        {"paused", State::RollingTop, true, true, false, false},
        {"on the approach", State::RollingApproach, false, true, false, false},
        {"waiting to roll", State::WaitingToRoll, false, true, false, false},
        {"no finger", State::RollingTop, false, false, false, false},
        {"on the pause button", State::RollingTop, false, true, true, false},
        {"off the pause button again", State::RollingTop, false, true, false, true},
    };
    harness.RunFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        run->SetState(c.RunState);
        run->Paused = c.Paused;
        pauseButton.OnPress(c.OnPauseButton);
        if (c.FingerDown) {
            script->Press();
        } else {
            script->Release();
        }
        harness.RunFrames(1);
        // ScreenTouchDown depends on the finger and the pause button but not on the run: in the
        // paused row it is true while there is no ground touch.
        EXPECT_EQ(hill->ScreenTouchDown(), c.FingerDown && !c.OnPauseButton);
        ASSERT_EQ(hill->HasCurrentGroundTouch(), c.Touches);
        if (c.Touches) {
            // The fixture's camera looks at the world's origin, so the ray through the middle of
            // the screen meets the ground there.
            EXPECT_NEAR(hill->CurrentTouchGroundPos().x, 0, 1e-3f);
            EXPECT_NEAR(hill->CurrentTouchGroundPos().y, 0, 1e-3f);
            EXPECT_NEAR(hill->CurrentTouchGroundPos().z, 0, 1e-3f);
            EXPECT_EQ(hill->CurrentTouchRay().Origin, camera->ScreenPointToRay(640, 360).Origin);
        } else {
            // Without a touch the position is exactly zero, which is also a real place on the
            // hill. Ask HasCurrentGroundTouch before using it.
            EXPECT_EQ(hill->CurrentTouchGroundPos(), Vector3::Zero);
        }
    }
}

// A press is the hill's only when it comes down off every widget: a press on a button or on a
// counter's hit box stays the widget's until the finger lifts, wherever it then moves, and a
// stroke begun on the hill keeps gouging across a widget. The widget camera draws one unit a
// pixel with its centre at the screen's, so widget (-400, 200) is pixel (240, 560).
TEST_F(HillInputTest, APressThatComesDownOnAWidgetNeverTouchesTheGround) {
    harness.Build("Widgets", [](engine::Object& root) {
        root.AddComponent<engine::WidgetCamera>()->VirtualHeight = 720;
        for (const auto& [name, x] : {std::pair{"Button", -400.0f}, std::pair{"Counter", 400.0f}}) {
            engine::Object* widget = engine::World::Current().CreateInert(name, &root);
            widget->SetLayer(PhysicsLayers::Widget);
            widget->GetTransform().SetLocalPosition({x, 200, 0});
            // Around pixel (240, 560) this box covers 180 to 300 across and 520 to 600 up, which
            // leaves besideButton, at height 420, 100 pixels clear of it.
            widget->AddComponent<engine::BoxCollider>()->SetSize({120, 80, 1});
        }
    });
    engine::Object* button = harness.GetWorld().Find("Button");
    const engine::Vector2 onButton{240, 560}, onCounter{1040, 560}, onHill{640, 360}, besideButton{240, 420};
    struct Case {
        const char* What;
        engine::Vector2 From, To;
        bool Finger, ButtonShown, Touches;
    };
    // From decides the outcome and To does not: the two drags between hill and button give
    // opposite results. In the last row the button is inactive and claims nothing, so the press
    // goes to the hill.
    const Case cases[] = {
        {"a press on a button", onButton, onButton, false, true, false},
        {"a press on a counter", onCounter, onCounter, false, true, false},
        {"a finger on a button", onButton, onButton, true, true, false},
        {"a press on the hill", onHill, onHill, false, true, true},
        {"a press just beside the button", besideButton, besideButton, false, true, true},
        {"a press on the button dragged onto the hill", onButton, onHill, false, true, false},
        {"a stroke from the hill across the button", onHill, onButton, false, true, true},
        {"a press where a hidden button would be", onButton, onButton, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The old press must be seen to end in a frame of its own. Otherwise the new one would
        // count as its continuation and keep its owner; for the first row that is the press made
        // by the fixture.
        script->Release();
        harness.RunFrames(1);
        button->SetActive(c.ButtonShown);
        if (c.Finger) {
            script->Touch(0, engine::TouchPhase::Began, c.From);
        } else {
            script->MouseMove(c.From);
            script->Press();
        }
        // This frame lets the press come down at From. Moving on without it would leave To as the
        // only place seen.
        harness.RunFrames(1);
        if (c.Finger) {
            script->Touch(0, engine::TouchPhase::Moved, c.To);
        } else {
            script->MouseMove(c.To);
        }
        harness.RunFrames(1);
        EXPECT_EQ(hill->HasCurrentGroundTouch(), c.Touches);
        // The mouse is released at the top of the loop, but a finger has to be lifted here or it
        // would still be down in the next row.
        if (c.Finger) {
            script->Touch(0, engine::TouchPhase::Ended, c.To);
        }
    }
}

TEST_F(HillInputTest, ARayAlongTheGroundOrAwayFromItMisses) {
    const struct {
        // A positive pitch looks down. At 0 the ray runs level and never meets the ground, and at
        // -30 it would meet it only behind the camera.
        float Pitch;
        bool Touches;
    } cases[] = {{45, true}, {10, true}, {0, false}, {-30, false}};
    // The hits come first, so the misses also show that an earlier touch is cleared.
    for (const auto& [pitch, touches] : cases) {
        camera->GetTransform().SetEulerAngles({pitch, 0, 0});
        harness.RunFrames(1);
        EXPECT_EQ(hill->HasCurrentGroundTouch(), touches) << "pitch " << pitch;
    }
}

TEST_F(HillInputTest, WithoutAMainCameraTheLastTouchStands) {
    harness.RunFrames(1);
    ASSERT_TRUE(hill->HasCurrentGroundTouch());
    const Vector3 touched = hill->CurrentTouchGroundPos();
    // With no main camera there is no ray to cast. The touch is then left as it was, and even the
    // release scripted next does not clear it.
    camera->SetEnabled(false);
    script->Release();
    harness.RunFrames(2);
    EXPECT_TRUE(hill->HasCurrentGroundTouch());
    EXPECT_EQ(hill->CurrentTouchGroundPos(), touched);
}

TEST_F(HillInputTest, TheFlightSwitchesItOffAndTheNextRunOn) {
    harness.RunFrames(1);
    ASSERT_TRUE(hill->HasCurrentGroundTouch());
    run->SetState(State::Flying);
    // No frame runs between the change of state and these checks: the switch-off and the clearing
    // of the touch happen inside SetState.
    EXPECT_FALSE(hill->Enabled());
    EXPECT_FALSE(hill->HasCurrentGroundTouch());
    run->SetState(State::ShowingResults);
    EXPECT_FALSE(hill->Enabled());
    run->SetState(State::RollingTop);
    // Rolling switches the component on again at once, but the touch returns only after a frame,
    // from the finger the fixture still holds down.
    EXPECT_TRUE(hill->Enabled());
    harness.RunFrames(1);
    EXPECT_TRUE(hill->HasCurrentGroundTouch());
}

TEST_F(HillInputTest, TouchSpeedIsInScreenWidthsPerSecond) {
    // 64 pixels a frame of 0.05 s across a screen 1280 wide.
    script->Drag({{0, 360}, {640, 360}}, 10);
    harness.RunFrames(5);
    // 64 pixels / 1280 / 0.05 s = 1 screen width a second.
    EXPECT_NEAR(HillInput::TouchSpeed_ScreenWidthsPerSecond(), 1.0f, 1e-4f);
    // The first of the five frames is at the start of the drag, so four steps have been made: 4 x
    // 64 = 256.
    EXPECT_EQ(HillInput::ScreenTouchPos(), engine::Vector2(256, 360));
}

TEST_F(HillInputTest, ASecondInstanceComplainsAndTakesOver) {
    HillInput& second = Make<HillInput>("SecondHillInput");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "More than one instance of HillInput"));
    EXPECT_EQ(HillInput::Instance(), &second);
    harness.GetWorld().Destroy(&second.GetObject());
    harness.RunFrames(1);
    // The fixture's first HillInput still exists but does not become the instance again; code that
    // reads Instance must be ready for null.
    EXPECT_EQ(HillInput::Instance(), nullptr);
}

TEST(HillInputContent, ThePauseButtonIsBoundFromContent) {
    engine::test::Harness harness(ShippedGameConfig());
    // The button is referred to by its id, 2, and comes after the object that names it, so the
    // binding must not depend on the order of the roots.
    engine::ContentStore::Instance().AddSceneJson("PauseTest", R"({"format": 1, "roots": [
        {"name": "HillInput", "components": [
            {"type": "HillInput", "fields": {"_PauseButton": {"obj": 2, "comp": "UISpriteAnimationOnEvent"}}}]},
        {"id": 2, "name": "PauseButton", "components": [{"type": "UISpriteAnimationOnEvent"}]}]})");
    ASSERT_TRUE(harness.LoadScene("PauseTest").IsDone());
    ASSERT_NE(HillInput::Instance(), nullptr);
    const UISpriteAnimationOnEvent* pauseButton = HillInput::Instance()->PauseButton.Get();
    ASSERT_NE(pauseButton, nullptr);
    EXPECT_EQ(pauseButton->GetObject().Name(), "PauseButton");
}

} // namespace
} // namespace squelbo::test
