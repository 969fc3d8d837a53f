/*
 * Plays the "Sample" scene through the engine's test harness and checks that its clip moves the
 * ball and that a tap on the play button gives one click and one sound. Each test gets a fresh
 * fixture, so clicks and sounds don't carry over. A test runs some frames, then reads the world,
 * the audio recorder and the log.
 */
#include "app/SampleButton.h"
#include "app/SampleSpinner.h"
#include "foundation/PhysicsLayers.h"

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/test/AudioRecorder.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

using namespace engine;

class SampleSceneTest : public ::testing::Test {
protected:
    static EngineConfig Config() {
        // Runs while the harness's argument is evaluated, so both types are registered before the
        // harness is constructed.
        SampleSpinner::Register();
        SampleButton::Register();
        EngineConfig config = engine::test::Harness::TestConfig();
        config.ContentRoot = SQUELBO_ASSETS_DIR;
        config.FirstScene = "Sample";
        config.LayerNames = PhysicsLayers::Names();
        return config;
    }

    // Declaration order matters: the log capture exists before the harness starts, and the input
    // needs the harness's engine.
    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
    std::shared_ptr<engine::test::ScriptedInput> input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
};

TEST_F(SampleSceneTest, RunsWithCameraRenderersClipAndSound) {
    harness.RunFrames(30);
    log.ExpectNoErrors();
    ASSERT_NE(Camera::Main(), nullptr);
    Object* ball = harness.GetWorld().Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->GetComponent<Renderer>()->IsVisible());
    Animation* animation = harness.GetWorld().Find("Sample")->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying("Bob"));
    EXPECT_GT(ball->GetTransform().LocalPosition().y, 0.0f); // the clip moves it
}

TEST_F(SampleSceneTest, TappingThePlayButtonClicksItAndPlaysItsSound) {
    harness.RunFrames(2);
    // The button sits 200 widget units below the centre of a 1280x720 screen (y up).
    input->Tap(640, 160);
    harness.RunFrames(3);
    SampleButton* button = harness.GetWorld().Find("PlayButton")->GetComponent<SampleButton>();
    EXPECT_EQ(button->Clicks(), 1);
    // Asserted, not expected, because front() below is undefined on an empty list.
    ASSERT_EQ(audio->Posts("SampleClick").size(), 1u);
    EXPECT_TRUE(audio->Posts("SampleClick").front().Accepted);
    input->Tap(100, 700); // away from the button
    harness.RunFrames(3);
    // Clicks() is a running total, so a hit would have made it 2.
    EXPECT_EQ(button->Clicks(), 1);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
