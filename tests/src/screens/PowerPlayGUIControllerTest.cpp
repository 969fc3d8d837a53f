/*
 * Drives the two launch screens through run states and button presses: the offer that slides in
 * while the ball rolls, and the desktop question that holds the run until it is answered. A test
 * sets the power plays left before the run reaches the state that opens the screen, because that
 * number decides whether it opens. It then compares the screen's state, its panel, the launch
 * count and the power plays left. Time is counted in frames of 0.02 s, with a few frames of
 * tolerance where a state change is noticed a frame late.
 */
#include "src/screens/PowerPlayFixture.h"

#include "foundation/BuildDetails.h"

#include "engine/content/ContentStore.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <memory>

namespace squelbo::test {
namespace {

using OfferState = PowerPlayGUIController::State;
using QuestionState = PowerPlayGUIController_PC::State;

class PowerPlayGUIControllerTest : public PowerPlayFixture {
protected:
    // The quest intro is dismissed: the run asks its question or rolls.
    void DismissIntro() {
        // The run has to be waiting before it hears that the quest was shown. With no question
        // open, it rolls within this call, before any frame runs.
        Run().SetState(RunState::WaitingToRoll);
        Run().QuestShown();
    }

    // Gives false when the limit passes first, so callers assert on it and a screen that gets
    // stuck fails the test instead of hanging it.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames) { return harness.RunUntil(done, maxFrames); }

    // Reads the button's own tinted atlas, which is dereferenced unchecked, so call it only once
    // the screen has coloured the button.
    static float ButtonHue(const UISpriteHSVColourer& button) {
        return engine::ContentStore::Instance().Load<engine::Material>(button._colouredAtlas->Material)->GetFloat("_HueShift");
    }
};

TEST_F(PowerPlayGUIControllerTest, AHillWithoutPowerPlaysOffersNoneAndAsksNothing) {
    Record().PowerPlaysRemaining = 0;
    BuildOffer();
    BuildQuestion();
    DismissIntro();
    EXPECT_EQ(Run().CurrentState(), RunState::RollingTop) << "no question holds the run";
    // Two more frames would reveal a screen that opens late, after the run has begun to roll.
    harness.RunFrames(2);
    EXPECT_EQ(offer->CurrentState(), OfferState::NotAvailable);
    EXPECT_FALSE(Shown(offer->PowerPlayPanel));
    EXPECT_EQ(question->CurrentState(), QuestionState::NotAvailable);
    EXPECT_FALSE(Shown(question->PowerPlayPanel));
    EXPECT_EQ(launches, 0);
    log.ExpectNoErrors();
}

TEST_F(PowerPlayGUIControllerTest, TheOfferSlidesInOnceTheBallRollsAndAPressLaunchesOnePowerPlay) {
    // Two, so that one is left after the launch: the later presses are then refused because the
    // offer is over, not because nothing remains.
    Record().PowerPlaysRemaining = 2;
    BuildOffer();
    StartRolling();
    EXPECT_EQ(offer->CurrentState(), OfferState::WaitingForLaunch);
    EXPECT_TRUE(Shown(offer->PowerPlayPanel));
    EXPECT_TRUE(offer->PanelAnim->IsPlaying(PowerPlayGUIController::PowerPlayTransAnim)) << "by its automatic play";
    EXPECT_EQ(ButtonHue(*offer->PowerPlayButtonToColour), HillHue);
    // 10 frames are 0.2 s of the one-second slide, so the press comes while the panel is still
    // moving.
    harness.RunFrames(10);

    Press(GameButtonType::LaunchPowerPlay);
    EXPECT_EQ(offer->CurrentState(), OfferState::Launched);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(Record().PowerPlaysRemaining, 1);
    Press(GameButtonType::LaunchPowerPlay);
    EXPECT_EQ(launches, 1) << "one launch per offer";
    // The panel stays until the launcher has dropped its pill.
    ASSERT_TRUE(FramesUntil([this] { return offer->CurrentState() == OfferState::NotAvailable; }, 100));
    EXPECT_EQ(PillsSpawned(), 1);
    EXPECT_FALSE(Shown(offer->PowerPlayPanel));
    Press(GameButtonType::LaunchPowerPlay);
    EXPECT_EQ(launches, 1);
    log.ExpectNoErrors();
}

// As the screen comes on, before the release that ends the run's loading, the launcher takes the
// hill's colour, so the pill's shipped material goes with that release, and the screen keeps the
// material its button's colour is copied from, so the first offer loads nothing mid-run.
TEST_F(PowerPlayGUIControllerTest, TheScreenPreparesTheHillColoursAsItComesOn) {
    engine::ContentStore& store = engine::ContentStore::Instance();
    // The launcher is inactive at this point, so the search has to include inactive children.
    engine::Renderer& pill = *launcher->GetObject().GetComponentInChildren<engine::Renderer>(true);
    // A weak pointer watches the material without keeping it loaded. Once the renderer lets go of
    // it, the store's next release can drop it.
    const std::weak_ptr<engine::Material> shippedPill = store.Load<engine::Material>("Ball/PowerUps/Materials/Pill");
    pill.SetSharedMaterial(shippedPill.lock());
    // Must come before BuildOffer, since the screen takes hold of the material as it comes on.
    atlas->Material = "GUI/Materials/RunScreensTint";
    Record().PowerPlaysRemaining = 1;
    BuildOffer();
    store.ReleaseUnreferenced();
    EXPECT_TRUE(shippedPill.expired());
    EXPECT_FLOAT_EQ(pill.SharedMaterial()->GetFloat("_HueShift"), HillHue);

    // Counted after the release, so the baseline holds only what is still in use. Loading the
    // shipped material again during the offer would make the difference two instead of one.
    const std::size_t loaded = store.CachedCount();
    StartRolling();
    EXPECT_EQ(offer->CurrentState(), OfferState::WaitingForLaunch);
    EXPECT_EQ(ButtonHue(*offer->PowerPlayButtonToColour), HillHue);
    EXPECT_EQ(store.CachedCount(), loaded + 1) << "the button's own copy alone";
    log.ExpectNoErrors();
}

TEST_F(PowerPlayGUIControllerTest, AnOfferNotTakenEndsWithItsSlide) {
    Record().PowerPlaysRemaining = 1;
    BuildOffer();
    StartRolling();
    int frames = 0;
    while (offer->CurrentState() == OfferState::WaitingForLaunch && frames < 100) {
        harness.RunFrames(1);
        ++frames;
    }
    // 1 s at 0.02 s a frame is 50 frames, give or take two for the start and for noticing the end.
    EXPECT_NEAR(frames, SlideSeconds / 0.02f, 2);
    EXPECT_FALSE(Shown(offer->PowerPlayPanel));
    // A press after the slide has ended must neither launch nor use up the power play.
    Press(GameButtonType::LaunchPowerPlay);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(Record().PowerPlaysRemaining, 1);
}

// A tutorial's pause keeps the screen running: the slide goes on to half-way and waits there, or,
// paused later, goes back to half-way and waits.
TEST_F(PowerPlayGUIControllerTest, APauseHoldsThePanelHalfWayAndTheResumeCarriesOnToTheEnd) {
    constexpr float hold = PowerPlayGUIController::PausedHoldTime;
    // The share of the slide covered by one frame: 0.02 / 1 = 0.02.
    constexpr float perFrame = 0.02f / SlideSeconds;
    Record().PowerPlaysRemaining = 1;
    BuildOffer();
    // 10 frames put the slide near 0.2, short of half-way, and 35 near 0.7, past it. The second
    // round reuses the screen and its power play, as the first offer was never taken.
    for (const int framesBeforePause : {10, 35}) {
        SCOPED_TRACE(framesBeforePause);
        StartRolling();
        harness.RunFrames(framesBeforePause);
        const float before = Slide(*offer).NormalizedTime();
        Run().Pause(false);
        // From 0.2 the slide needs 15 paused frames to reach 0.5 and must then stay for the other
        // 25. From 0.7 the expected value is the hold from the first paused frame on.
        for (int frame = 1; frame <= 40; ++frame) {
            harness.RunFrames(1);
            // Within a frame: the slide may pass half-way in the frame the hold catches it.
            const float expected = std::min(before + static_cast<float>(frame) * perFrame, hold);
            EXPECT_NEAR(Slide(*offer).NormalizedTime(), expected, perFrame + 1e-4f) << "paused frame " << frame;
        }
        // No frame of tolerance here: a slide at rest sits exactly on the hold.
        EXPECT_FLOAT_EQ(Slide(*offer).NormalizedTime(), hold);
        EXPECT_EQ(offer->CurrentState(), OfferState::WaitingForLaunch);
        EXPECT_TRUE(Shown(offer->PowerPlayPanel));

        Run().Unpause();
        harness.RunFrames(2);
        EXPECT_GT(Slide(*offer).NormalizedTime(), hold);
        // Starts at 2 for the frames already run since the resume; half of the slide is 25 frames.
        int frames = 2;
        while (offer->CurrentState() == OfferState::WaitingForLaunch && frames < 100) {
            harness.RunFrames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, 0.5f * SlideSeconds / 0.02f, 2) << "the second half of the slide";
        EXPECT_FALSE(Shown(offer->PowerPlayPanel));
    }
}

// The pause menu switches the main panel off, which stops the slide; back from it, the slide's
// automatic play would start it over.
TEST_F(PowerPlayGUIControllerTest, BackFromThePauseMenuTheSlideGoesOnFromWhereItWas) {
    Record().PowerPlaysRemaining = 1;
    BuildOffer();
    StartRolling();
    harness.RunFrames(20);
    const float before = Slide(*offer).NormalizedTime();
    // 20 frames bring the slide to about 0.4. The guard keeps that clearly apart from the value
    // near 0 that a restarted slide would show.
    ASSERT_GT(before, 0.3f);
    offer->GetObject().SetActive(false);
    // If the slide ran on while switched off, these 5 frames would add 0.1, more than the 0.03
    // allowed below.
    harness.RunFrames(5);
    offer->GetObject().SetActive(true);
    harness.RunFrames(1);
    EXPECT_EQ(offer->CurrentState(), OfferState::WaitingForLaunch);
    EXPECT_TRUE(Shown(offer->PowerPlayPanel));
    EXPECT_NEAR(Slide(*offer).NormalizedTime(), before, 0.03f);
    int frames = 1;
    while (offer->CurrentState() == OfferState::WaitingForLaunch && frames < 100) {
        harness.RunFrames(1);
        ++frames;
    }
    // A frame each for the time kept, the frame of the return and the end's detection; a slide
    // started over would take 50.
    EXPECT_NEAR(frames, (1 - before) * SlideSeconds / 0.02f, 4);
}

TEST_F(PowerPlayGUIControllerTest, ARestartMidOfferPutsThePanelAwayForTheNextIntro) {
    Record().PowerPlaysRemaining = 1;
    BuildOffer();
    StartRolling();
    harness.RunFrames(10);
    // The panel has to go within the state change itself, as no frame runs before the checks.
    Run().SetState(RunState::ResettingForRun);
    EXPECT_EQ(offer->CurrentState(), OfferState::NotAvailable);
    EXPECT_FALSE(Shown(offer->PowerPlayPanel));
    StartRolling();
    EXPECT_EQ(offer->CurrentState(), OfferState::WaitingForLaunch);
    // The interrupted slide stood near 0.2, so a value below 0.05 rules out that it was merely
    // resumed.
    EXPECT_LT(Slide(*offer).NormalizedTime(), 0.05f) << "a new offer slides from the start";
}

// The desktop question holds the run until it is answered; either answer rolls it.
TEST_F(PowerPlayGUIControllerTest, TheDesktopQuestionsYesLaunchesAndRollsAndItsNoRollsWithout) {
    // Each row starts with one power play: yes uses it and leaves 0, no keeps it. Yes has to come
    // first, because the pill count at the end of the loop covers both rows.
    const struct {
        GameButtonType Answer;
        int Launches;
        int PowerPlaysLeft;
        QuestionState Answered;
    } cases[] = {
        {GameButtonType::Yes, 1, 0, QuestionState::Launched},
        {GameButtonType::No, 0, 1, QuestionState::NotLaunched},
    };
    BuildQuestion();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Answer));
        // One question serves both rows, so the launch count, the power play and the run are set
        // back before each.
        launches = 0;
        Record().PowerPlaysRemaining = 1;
        Run().SetState(RunState::ResettingForRun);
        DismissIntro();
        EXPECT_EQ(Run().CurrentState(), RunState::WaitingToRoll);
        EXPECT_EQ(question->CurrentState(), QuestionState::WaitingForLaunch);
        EXPECT_TRUE(Shown(question->PowerPlayPanel));
        EXPECT_EQ(ButtonHue(*question->PowerPlayButtonToColour), HillHue);
        Press(GameButtonType::Continue);
        EXPECT_EQ(Run().CurrentState(), RunState::WaitingToRoll) << "only yes or no answers";

        // The press is handled on the spot: run, screen and launch count have changed before the
        // next frame.
        Press(c.Answer);
        EXPECT_EQ(Run().CurrentState(), RunState::RollingTop);
        EXPECT_EQ(question->CurrentState(), c.Answered);
        EXPECT_EQ(launches, c.Launches);
        EXPECT_EQ(Record().PowerPlaysRemaining, c.PowerPlaysLeft);
        EXPECT_TRUE(question->QuestionPanelAnimations->IsPlaying(PowerPlayGUIController_PC::QuestionOutAnimation));
        // The panel outlives the answer by the 20 frames of its closing clip.
        ASSERT_TRUE(FramesUntil([this] { return question->CurrentState() == QuestionState::NotAvailable; }, 100));
        EXPECT_FALSE(Shown(question->PowerPlayPanel));
        EXPECT_EQ(PillsSpawned(), 1) << "the one yes's pill";
    }
    log.ExpectNoErrors();
}

TEST_F(PowerPlayGUIControllerTest, ADemoLaunchesAtOnceWithoutShowingEitherScreen) {
    BuildDetails::Instance()->DemoMode = true;
    BuildOffer();
    Record().PowerPlaysRemaining = 1;
    StartRolling();
    harness.RunFrames(1);
    EXPECT_EQ(offer->CurrentState(), OfferState::Launched);
    EXPECT_FALSE(Shown(offer->PowerPlayPanel));
    EXPECT_EQ(launches, 1);
    // Switched off so that it cannot answer the second roll too; the total of two launches is then
    // one from each screen.
    offer->GetObject().SetActive(false);

    BuildQuestion();
    // The offer's launch used up the first power play, so the question needs a new one.
    Record().PowerPlaysRemaining = 1;
    DismissIntro();
    EXPECT_EQ(Run().CurrentState(), RunState::RollingTop);
    EXPECT_EQ(question->CurrentState(), QuestionState::Launched);
    EXPECT_FALSE(Shown(question->PowerPlayPanel));
    EXPECT_EQ(launches, 2);
}

} // namespace
} // namespace squelbo::test
