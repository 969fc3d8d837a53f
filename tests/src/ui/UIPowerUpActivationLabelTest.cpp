/*
 * Checks the label that flashes a power-up's name: which text each start event shows, how its clip
 * replays or is held, and what clears the text. The constructor builds a run, a ball and the label
 * with its clip; tests then raise the static events and step time in frames of 0.1 s. Because the
 * events are static, the last test also checks that a destroyed label no longer reacts.
 */
#include "src/ui/LabelFixture.h"

#include "ui/UIPowerUpActivationLabel.h"

#include "engine/animation/Animation.h"
#include "engine/test/AnimationTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace squelbo::test {
namespace {

// A flash label with a one-second default clip that does not play by itself, and the ball's
// power-ups.
class UIPowerUpActivationLabelTest : public LabelFixture {
protected:
    UIPowerUpActivationLabelTest() {
        MakeRun();
        powerUps = MakeBall().PowerUps();
        const std::shared_ptr<engine::AnimationClip> clip = engine::test::AddClip("Flash", 1.0f);
        harness.Build("Flash", [&](engine::Object& root) {
            root.AddComponent<engine::WidgetLabel>();
            root.AddComponent<LocalisableText>();
            engine::Animation& animation = *root.AddComponent<engine::Animation>();
            animation.Clips = {clip};
            animation.DefaultClip = clip;
            animation.PlayAutomatically = false;
            label = root.AddComponent<UIPowerUpActivationLabel>().Get();
        });
        animation = label->GetComponent<engine::Animation>();
        harness.RunFrames(1);
    }

    // The delta is set again before each frame, as it covers just the next one; Frames(3) moves
    // time on by 0.3 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            harness.SetNextDelta(Delta);
            harness.RunFrames(1);
        }
    }

    engine::AnimationState& Flash() { return *animation->State("Flash"); }

    static constexpr double Delta = 0.1;
    PowerUpManager* powerUps = nullptr;
    UIPowerUpActivationLabel* label = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(UIPowerUpActivationLabelTest, EachPowerUpStartShowsItsNameAndReplaysTheClipFromTheStart) {
    const struct {
        // A reference, so raising it reaches the listeners of the real static event.
        engine::Event<>& Started;
        const char* Shown;
    } cases[] = {
        {PowerUpManager::SquashOnHandler, "Shrink"},
        {PowerUpManager::SuitUpHandler, "Clay Boost"},
        {PowerUpManager::FlameOnHandler, "Fiery Bonus"},
        {PowerUpManager::SplatFingerHandler, "Splat"},
    };
    EXPECT_FALSE(animation->IsPlaying());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        c.Started.Raise();
        EXPECT_EQ(Shown(*label), c.Shown);
        EXPECT_TRUE(animation->IsPlaying("Flash"));
        EXPECT_EQ(Flash().Time(), 0.0f);
        // Moves the clip well off zero, so the next case's zero time proves a restart.
        Frames(3);
        EXPECT_GT(Flash().Time(), 0.2f);
    }
}

// While the splat finger lasts the clip waits at its middle; in its last second it plays out.
TEST_F(UIPowerUpActivationLabelTest, HoldsHalfwayWhileTheSplatFingerHasMoreThanASecondLeft) {
    powerUps->SplatFingerIsOn = true;
    // Five seconds stay above the one-second limit throughout the ten frames that follow, which
    // last 1 s together. Unheld, the one-second clip would be over by then.
    powerUps->SplatFingerCountDown = 5;
    PowerUpManager::SplatFingerHandler.Raise();
    Frames(10);
    // The hold comes before the frame's animation pass, which moves on by one frame.
    EXPECT_NEAR(Flash().NormalizedTime(), 0.5 + Delta, 1e-4);
    EXPECT_TRUE(animation->IsPlaying("Flash"));

    // No longer more than a second, so the hold ends: three frames take the clip from 0.6 to 0.9,
    // and the next three carry it past its end.
    powerUps->SplatFingerCountDown = 1.0f;
    Frames(3);
    EXPECT_NEAR(Flash().NormalizedTime(), 0.5 + 4 * Delta, 1e-4);
    Frames(3);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(Shown(*label), "Splat");
}

TEST_F(UIPowerUpActivationLabelTest, TheNameIsClearedByARunStartAndByDisablingOrEnabling) {
    // Shows a name first each time, so an empty text afterwards can only come from the given
    // action.
    const auto showAndThen = [this](const std::function<void()>& clear) {
        PowerUpManager::FlameOnHandler.Raise();
        EXPECT_EQ(Shown(*label), "Fiery Bonus");
        clear();
        EXPECT_EQ(Shown(*label), "");
    };
    showAndThen([] { InGameController::RunStarted.Raise(); });
    showAndThen([this] { label->SetEnabled(false); });
    // The previous step left the label disabled; it has to be on again to show the next name.
    label->SetEnabled(true);
    showAndThen([this] { label->SetEnabled(false), label->SetEnabled(true); });
}

TEST_F(UIPowerUpActivationLabelTest, StopsListeningOnceDestroyed) {
    // Destroys the whole object, so label, text and animation go together before the events are
    // raised.
    harness.GetWorld().Destroy(engine::Ref<engine::Object>(&label->GetObject()));
    harness.RunFrames(1);
    PowerUpManager::SquashOnHandler.Raise();
    InGameController::RunStarted.Raise();
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
