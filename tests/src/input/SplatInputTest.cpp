/*
 * Plays scripted touches frame by frame and checks when they become splats. Play turns a list of
 * frames into mouse moves, presses and releases; the components read them as the harness runs, and
 * the subscription made in the constructor records where each splat is reported. The tests compare
 * that record with the sounds posted and with the phase of SplatInput. Splat finger and countdown
 * are set by hand on the ball's PowerUpManager.
 */
#include "ball/PowerUpManager.h"
#include "ball/Tumbix.h"
#include "input/HillInput.h"
#include "input/SplatInput.h"
#include "src/input/InputFixture.h"

#include "engine/test/AudioRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace squelbo::test {
namespace {

using engine::Vector2;

// The run's touch chain at the top of the hill, and a ball whose splat finger the test turns on.
class SplatInputTest : public InputFixture {
protected:
    // MakeRun runs a frame of its own, so the input components have already been through one frame
    // when the ball is built.
    SplatInputTest() {
        MakeInput();
        Make<HillInput>("HillInput");
        splat = &Make<SplatInput>("SplatInput");
        MakeCamera();
        MakeRun(InGameController::State::RollingTop);
        harness.Build("Tumbix", [this](engine::Object& ball) {
            powerUps = ball.AddComponent<PowerUpManager>().Get();
            ball.AddComponent<Tumbix>();
        });
        listening = SplatInput::SplatFingerTouchDown.SubscribeScoped([this](Vector2 at) { splats.push_back(at); });
    }

    // Moved is an offset from Start and not a step from the previous frame: 0, 70, 140 is a drag
    // of 70 pixels a frame.
    struct Frame {
        float Moved; // pixels right of where the touch began
        bool Down;
    };

    // Plays the frames from the middle of the screen, then lets go for long enough to end any touch.
    void Play(const std::vector<Frame>& frames) {
        // Needs at least one frame, because the last one supplies the position for the three
        // released frames added at the end. The first of those lets go, the other two give the
        // phase time to return to waiting.
        bool down = false;
        std::vector<Frame> all = frames;
        all.insert(all.end(), 3, Frame{all.back().Moved, false});
        for (const Frame& frame : all) {
            // The move comes before the press, so a touch begins at its own frame's position.
            script->MouseMove(Start.x + frame.Moved, Start.y);
            // Press and release are sent only when Down changes, which makes a run of held frames
            // one touch.
            if (frame.Down && !down) {
                script->Press();
            } else if (!frame.Down && down) {
                script->Release();
            }
            down = frame.Down;
            harness.RunFrames(1);
        }
    }

    // Held(8, 5) gives offsets 0, 5, 10 up to 35, with the finger down throughout.
    static std::vector<Frame> Held(int frames, float pixelsPerFrame) {
        std::vector<Frame> held;
        for (int i = 0; i < frames; ++i) {
            held.push_back({pixelsPerFrame * static_cast<float>(i), true});
        }
        return held;
    }

    static constexpr Vector2 Start{640, 360};

    SplatInput* splat = nullptr;
    PowerUpManager* powerUps = nullptr;
    std::vector<Vector2> splats;
    // Declared after splats and so destroyed before it, since the handler pushes into that vector.
    engine::ScopedConnection listening;
    std::shared_ptr<engine::test::AudioRecorder> audio = engine::test::AudioRecorder::Install();
};

TEST_F(SplatInputTest, OnlyQuickTapsAndStillTouchesSplatOncePerTouch) {
    // Frames of 0.05 s on a screen 1280 wide: a tap is a release within 2 frames, a touch is
    // too old after 5, too far beyond 128 pixels and slow enough below 6.4 pixels a frame.
    const struct {
        const char* What;
        std::vector<Frame> Frames;
        bool SplatFinger;
        int Splats;
    } cases[] = {
        {"a tap", {{0, true}}, true, 1},
        {"a quick flick released within the tap time", {{0, true}, {60, true}}, true, 1},
        {"a touch held still, then released", Held(8, 0), true, 1},
        {"a touch creeping slowly", Held(8, 5), true, 1},
        {"a touch that stops only once too old",
         {{0, true}, {10, true}, {20, true}, {30, true}, {40, true}, {50, true}, {50, true}, {50, true}},
         true,
         0},
        {"a drag too far, then held still", {{0, true}, {70, true}, {140, true}, {140, true}, {140, true}}, true, 0},
        {"a tap without the splat finger", {{0, true}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Set again for each case, so no case depends on the flag or countdown the one before left
        // behind.
        powerUps->SplatFingerIsOn = c.SplatFinger;
        powerUps->SplatFingerCountDown = 100;
        splats.clear();
        audio->Clear();
        Play(c.Frames);
        ASSERT_EQ(static_cast<int>(splats.size()), c.Splats);
        EXPECT_EQ(static_cast<int>(audio->Posts("SplatFinger").size()), c.Splats);
        EXPECT_TRUE(audio->Posts("SplatHit").empty());
        for (const Vector2 at : splats) {
            // The splat is reported where the touch began: the flick is released 60 pixels to the
            // right and still gives Start.
            EXPECT_EQ(at, Start);
        }
        EXPECT_EQ(splat->Phase(), SplatInput::SplatPhase::WaitingForTouch);
    }
}

TEST_F(SplatInputTest, AStillTouchSplatsAtOnceAndThenWaitsForTheRelease) {
    powerUps->SplatFingerIsOn = true;
    powerUps->SplatFingerCountDown = 100;
    script->MouseMove(Start.x, Start.y);
    script->Press();
    harness.RunFrames(1);
    EXPECT_EQ(splat->Phase(), SplatInput::SplatPhase::HaveTouch_NotSplattedYet);
    // The second frame is the first in which the finger can be seen not to have moved, so the
    // splat comes here, with the finger still down.
    harness.RunFrames(1);
    EXPECT_EQ(splat->Phase(), SplatInput::SplatPhase::Splatted);
    EXPECT_EQ(splats.size(), 1u);
    // Ten more frames are 0.5 s, well past the age limit; the touch neither splats again nor
    // leaves the phase until it is released.
    harness.RunFrames(10);
    EXPECT_EQ(splat->Phase(), SplatInput::SplatPhase::Splatted);
    script->Release();
    harness.RunFrames(1);
    EXPECT_EQ(splat->Phase(), SplatInput::SplatPhase::WaitingForTouch);
    EXPECT_EQ(splats.size(), 1u);
}

} // namespace
} // namespace squelbo::test
