#include "src/screens/CountersFixture.h"

#include "data/HillData.h"
#include "run/GameModeStateMonsterLove.h"
#include "screens/PrizeGUIController.h"

#include "engine/animation/AnimationState.h"

#include <tuple>

namespace squelbo::test {
namespace {

// Hill 1 at level 0 pays its first three prizes at 40, 100 and 180 m (Vedoru, a power play,
// 50 clay); the fourth waits for level 1, so after three there is no next prize.
class PrizeGUIControllerTest : public CountersFixture {
protected:
    PrizeGUIControllerTest() {
        bar.NextPowerPlayPanel = MakeAnimated("NextPrizePanel", {"NextPPWon"}, 10).Self();
        bar.NumPowerPlaysBlob = MakeAnimated("Blob", {"NextPPWonLoop"}, 10).Self();
        bar.ProgressBar = MakeAnimated("Bar", {"Progress"}, 1.0f).Self();
        bar.NextPrizeMetersText = engine::Ref<engine::WidgetLabel>(&MakeLabel("Metres"));
        bar.NumPowerPlaysLabel = engine::Ref<engine::WidgetLabel>(&MakeLabel("PowerPlays"));
        awarded = PrizeGUIController::AwardedPowerPlayEvent.SubscribeScoped([this] {
            ++events;
            // Raised before the prize is given: the progress still points at it.
            awardedAt.push_back(Prizes().PrizeIndex);
        });
    }

    void Fly(int meters, int sincePrize, int prizeIndex = 0) {
        run->MetersFlown = meters;
        Prizes().PrizeIndex = prizeIndex;
        Prizes().MetersFlownSinceLastPrize = sincePrize;
        Prizes().SetNextPrize();
    }

    // Counts frame by frame as the results screen does; the frames it took.
    int CountAll(bool forceFinish = false, int maxFrames = 100) {
        bar.StartCounting();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            harness.RunFrames(1);
            if (bar.UpdateCounting(forceFinish)) {
                return frame;
            }
        }
        return -1;
    }

    float BarTime() const {
        return bar.ProgressBar.Get()->GetComponent<engine::Animation>()->State("Progress")->NormalizedTime();
    }
    std::string Clips(const char* object) const {
        std::string playing;
        engine::Animation* animation = engine::World::Current().Find(object)->GetComponent<engine::Animation>();
        for (const auto& state : animation->States()) {
            playing += state->Enabled() ? state->Name() : "";
        }
        return playing;
    }

    PrizeGUIController bar;
    engine::ScopedConnection awarded;
    int events = 0;
    std::vector<int> awardedAt;
};

// Whole-metre steps: a 12 m flight 15 m into a 25 m prize awards it at the tenth metre and ends
// 2 m into the next one; the bar and labels follow the saved progress.
TEST_F(PrizeGUIControllerTest, CountsEachMetreIntoTheHillsPrizes) {
    Hill().PowerPlaysRemaining = 0;
    Fly(12, 15);
    EXPECT_GT(CountAll(), 1) << "counted over _TimeToCount, not at once";
    EXPECT_EQ(std::tuple(Prizes().PrizeIndex, Prizes().MetersFlownSinceLastPrize), std::tuple(1, 2));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Posts("Trumpet"), 1);
    EXPECT_EQ(Clips("NextPrizePanel"), "NextPPWon");
    EXPECT_EQ(Clips("Blob"), "NextPPWonLoop");
    EXPECT_EQ(bar.NextPrizeMetersText.Get()->Text, "2M/45M");
    EXPECT_NEAR(BarTime(), 2.0f / 45, 1e-5f);
    EXPECT_TRUE(Save().NeedToSave());
    log.ExpectNoErrors();
}

// A skip counts the rest in one frame: every prize reached is awarded there, each with its event,
// clips and fanfare; metres past the last prize the hill's level allows go nowhere.
TEST_F(PrizeGUIControllerTest, ASkipAwardsEveryPrizeReachedInOneFrame) {
    const float clay = Save().ClayCollected.Amount(0);
    Hill().PowerPlaysRemaining = 7;
    Fly(400, 0);
    EXPECT_EQ(CountAll(true), 1);
    EXPECT_EQ(awardedAt, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Posts("Trumpet"), 3);
    EXPECT_EQ(Prizes().PrizeIndex, 3);
    EXPECT_GT(Hill().PowerPlaysRemaining, 7);
    EXPECT_FLOAT_EQ(Save().ClayCollected.Amount(0), clay + 80);
    EXPECT_EQ(bar.NumPowerPlaysLabel.Get()->Text, std::to_string(Hill().PowerPlaysRemaining));
    // No next prize: an empty text and the bar at the start of its clip.
    EXPECT_EQ(bar.NextPrizeMetersText.Get()->Text, "");
    EXPECT_FLOAT_EQ(BarTime(), 0);
}

TEST_F(PrizeGUIControllerTest, WithoutANextPrizeCountingAwardsNothing) {
    Fly(50, 0, 3);
    ASSERT_EQ(Prizes().NextPrize(), nullptr);
    EXPECT_GT(CountAll(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(std::tuple(Prizes().PrizeIndex, Prizes().MetersFlownSinceLastPrize), std::tuple(3, 0));
    EXPECT_FLOAT_EQ(BarTime(), 0);
}

// A count time of 0 or less counts every metre at once, with one error naming the field.
TEST_F(PrizeGUIControllerTest, ACountTimeOfZeroOrLessCountsAtOnce) {
    for (const float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        PrizeGUIController quick = bar;
        quick.TimeToCount = time;
        run->MetersFlown = 45;
        Prizes().PrizeIndex = 0;
        Prizes().MetersFlownSinceLastPrize = 0;
        Prizes().SetNextPrize();
        quick.StartCounting();
        harness.RunFrames(1);
        EXPECT_TRUE(quick.UpdateCounting(false));
        EXPECT_EQ(std::tuple(Prizes().PrizeIndex, Prizes().MetersFlownSinceLastPrize), std::tuple(1, 20));
    }
    EXPECT_EQ(Logged(engine::LogLevel::Error, "_TimeToCount"), 2) << "once per screen";
}

// The tone's pitch follows the bar from 0.5 (empty) to 3.0 (full) and sounds at most once per
// _TimeBetweenAudioBlips of game time.
TEST_F(PrizeGUIControllerTest, TheBarToneRisesWithTheBarAndKeepsItsGap) {
    Fly(18, 0, 1); // 18 of the 45 m power play, over 2 s of 0.1 s frames
    harness.RunFrames(5);
    ASSERT_GT(CountAll(), 10);
    std::vector<float> pitches;
    std::vector<int> frames;
    for (const auto& post : audio->Posts("PrizeBar")) {
        if (post.Action == engine::AudioAction::SetPitch) {
            pitches.push_back(post.Param.Number().value_or(-1));
            frames.push_back(post.Frame);
        }
    }
    ASSERT_GE(pitches.size(), 3u);
    EXPECT_EQ(Posts("PrizeBar"), static_cast<int>(pitches.size())) << "a play after each pitch";
    EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
    EXPECT_NEAR(pitches.front(), 0.5f + 2.5f / 45, 0.05f);
    EXPECT_LE(pitches.back(), 0.5f + 2.5f * 0.4f + 1e-4f);
    for (std::size_t at = 1; at < frames.size(); ++at) {
        EXPECT_GE(frames[at] - frames[at - 1], 3) << "0.25 s apart at 0.1 s a frame";
    }
}

// A bar without its clip or labels still counts the metres and pays the prizes.
TEST_F(PrizeGUIControllerTest, MissingPicturesCostNoPrize) {
    PrizeGUIController bare;
    Fly(45, 0);
    bare.StartCounting();
    harness.RunFrames(1);
    EXPECT_TRUE(bare.UpdateCounting(true));
    bare.SetProgressBarValues();
    EXPECT_EQ(std::tuple(Prizes().PrizeIndex, Prizes().MetersFlownSinceLastPrize), std::tuple(1, 20));
    EXPECT_EQ(Posts("Trumpet"), 1);
    EXPECT_EQ(Logged(engine::LogLevel::Error, "PrizeGUIController"), 1);
    EXPECT_EQ(Logged(engine::LogLevel::Warning, "clip"), 0);
}

TEST_F(PrizeGUIControllerTest, TheMetresToAddFollowTheMode) {
    run->MetersFlown = 37;
    EXPECT_FLOAT_EQ(bar.TotalMetersToAdd(), 37);
    Save().GameMode.Current = GameModeType::MonsterLove;
    ball->GetTransform().SetPosition({0, 0, 81.5f});
    EXPECT_FLOAT_EQ(bar.TotalMetersToAdd(), 81.5f);
    Save().GameMode.Current = GameModeType::NumModes;
    EXPECT_FLOAT_EQ(bar.TotalMetersToAdd(), 0);
}

} // namespace
} // namespace squelbo::test
