#include "src/screens/CountersFixture.h"

#include "screens/ClayCounterGUIController.h"
#include "ui/UIClayCollectionLabel.h"
#include "ui/UICurrentClayCollectionLabel.h"
#include "ui/UISpriteAnimationControlled.h"

#include "engine/animation/AnimationState.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <cmath>

namespace squelbo::test {
namespace {

// The counter with a four-frame ball, its spin clips and both clay labels. The saved clay
// already holds the run's clay, as the landing recorded it.
class ClayCounterGUIControllerTest : public CountersFixture {
protected:
    using State = ClayCounterGUIController::State;

    ClayCounterGUIControllerTest() {
        harness.Build("Ball", [this](engine::Object& root) {
            auto* atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            atlas->SetSprites({{"Ball1", {}}, {"Ball2", {}}, {"Ball3", {}}, {"Ball4", {}}});
            auto* sprite = root.AddComponent<engine::WidgetSprite>().Get();
            sprite->Atlas = engine::Ref<engine::WidgetAtlas>(atlas);
            auto* frames = root.AddComponent<UISpriteAnimationControlled>().Get();
            frames->Prefix = "Ball";
            frames->Animation = {{"1", "2", "3", "4"}, 30, true};
            counter.TumbixSpriteAnim = engine::Ref<UISpriteAnimationControlled>(frames);
        });
        spin = MakeAnimated("BallMotion", {"TumbixSpinStart", "TumbixSpinLoop", "TumbixSpinEnd"}, 0.3f)
                   .GetComponent<engine::Animation>();
        counter.TumbixObjectAnimation = engine::Ref<engine::Animation>(spin);
        harness.Build("Collected", [this](engine::Object& root) {
            counter.CollectedClayAmount = root.AddComponent<engine::WidgetLabel>();
            runLabel = root.AddComponent<UICurrentClayCollectionLabel>().Get();
            runLabel->FormatStringID = "FORMAT_Number";
        });
        harness.Build("Total", [this](engine::Object& root) {
            counter.TotalClayAmount = root.AddComponent<engine::WidgetLabel>();
            totalLabel = root.AddComponent<UIClayCollectionLabel>().Get();
            totalLabel->FormatStringID = "FORMAT_Number";
        });
        harness.RunFrames(1);
    }

    void Landed(float runClay, float savedBefore) {
        run->ClayCollectedThisRun = ClayCollection(3);
        run->ClayCollectedThisRun.AddSingleColour(0, runClay);
        Save().ClayCollected = ClayCollection(3);
        Save().ClayCollected.AddSingleColour(0, savedBefore + runClay);
    }

    // Frames of the results' CountClay state until the counter is done; -1 when it is not.
    int CountFrames(ClayCounterGUIController& counted, int maxFrames = 100) {
        counted.Start();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            harness.RunFrames(1);
            counted.Update();
            if (counted.FinishedCounting()) {
                return frame;
            }
        }
        return -1;
    }

    const std::string& Collected() const { return counter.CollectedClayAmount.Get()->Text; }
    const std::string& Total() const { return counter.TotalClayAmount.Get()->Text; }

    ClayCounterGUIController counter;
    engine::Animation* spin = nullptr;
    UICurrentClayCollectionLabel* runLabel = nullptr;
    UIClayCollectionLabel* totalLabel = nullptr;
};

// The count time is the run's clay at _ClayCountedPerSecond, kept within _MinCountTime and
// _MaxCountTime; the spin's start clip plays first. The ball loses its four pieces on the way.
TEST_F(ClayCounterGUIControllerTest, TheCountTimeFollowsTheClayWithinItsBounds) {
    const struct {
        float Clay;
        int SpinFrames; // at 0.1 s, after the 0.3 s start clip
    } cases[] = {{0, 10}, {450, 15}, {1e6f, 30}};
    for (const auto& [clay, spinFrames] : cases) {
        SCOPED_TRACE(clay);
        Landed(clay, 100);
        counter.GetReady();
        const int frames = CountFrames(counter);
        EXPECT_NEAR(frames, 3 + spinFrames, 1);
        EXPECT_EQ(counter.TumbixSpriteAnim.Get()->CurrentFrame(), 3);
        EXPECT_FALSE(ClayCounterGUIController::IsCounting());
    }
    EXPECT_EQ(Posts("CountClay"), 3);
    EXPECT_EQ(Posts("CountClay", engine::AudioAction::Stop), 3);
    log.ExpectNoErrors();
}

// The labels stop writing their own numbers while the counter moves the run's clay into the
// total; the total's own label takes over again at the end.
TEST_F(ClayCounterGUIControllerTest, TheRunsClayMovesIntoTheTotal) {
    Landed(600, 300);
    counter.GetReady();
    EXPECT_EQ(std::tie(Collected(), Total()), std::tuple("600", "300"));
    EXPECT_FALSE(runLabel->Enabled());
    EXPECT_FALSE(totalLabel->Enabled());

    counter.Start();
    EXPECT_TRUE(ClayCounterGUIController::IsCounting());
    std::vector<int> shown;
    while (!counter.FinishedCounting() && shown.size() < 100) {
        harness.RunFrames(1);
        counter.Update();
        shown.push_back(std::stoi(Collected()));
        EXPECT_NEAR(std::stof(Collected()) + std::stof(Total()), 900.0f, 1.0f) << shown.size();
    }
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(std::tie(Collected(), Total()), std::tuple("0", "900"));
    EXPECT_FALSE(ClayCounterGUIController::IsCounting());
    EXPECT_FALSE(runLabel->Enabled()) << "the results screen switches the run's label on again";
    EXPECT_TRUE(totalLabel->Enabled());
    EXPECT_FLOAT_EQ(spin->State("TumbixSpinEnd")->NormalizedTime(), 1) << "snapped to its end";
}

// A skip finishes at once: the ball on its last frame, the numbers final, the sound off.
TEST_F(ClayCounterGUIControllerTest, FinishJumpsToTheEnd) {
    Landed(900, 0);
    counter.GetReady();
    counter.Start();
    for (int frame = 0; frame < 6; ++frame) {
        harness.RunFrames(1);
        counter.Update();
    }
    ASSERT_EQ(counter.CurrentState(), State::Spinning);
    counter.Finish();
    EXPECT_EQ(counter.CurrentState(), State::Done);
    EXPECT_EQ(std::tie(Collected(), Total()), std::tuple("0", "900"));
    EXPECT_EQ(counter.TumbixSpriteAnim.Get()->CurrentFrame(), 3);
    EXPECT_EQ(Posts("CountClay", engine::AudioAction::Stop), 1);
    harness.RunFrames(1);
    counter.Update();
    EXPECT_EQ(Posts("CountClay", engine::AudioAction::Stop), 1);
}

// Bad counting values are mended once with an error naming the field, so every count ends: a
// rate of 0 with no clay would give a NaN time, and a count time of 0 a piece time of 0.
TEST_F(ClayCounterGUIControllerTest, BadCountingValuesStillEnd) {
    const struct {
        float Rate, Min, Max, Clay;
        const char* Field;
        int SpinFrames;
    } cases[] = {
        {0, 1, 3, 0, "_ClayCountedPerSecond", 10},   // 300 a second: the 1 s least time
        {-5, 1, 3, 600, "_ClayCountedPerSecond", 20}, // 600 clay at 300 a second
        {300, -1, 3, 0, "_MinCountTime", 1},
        {300, 2, 1, 900, "_MaxCountTime", 20},
        {300, 0, 3, 0, nullptr, 1},                   // a count time of 0 ends at once
        {300, 0, 0, 500, nullptr, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.Rate << " " << row.Min << " " << row.Max << " " << row.Clay);
        log.Clear();
        ClayCounterGUIController bad = counter;
        bad.ClayCountedPerSecond = row.Rate;
        bad.MinCountTime = row.Min;
        bad.MaxCountTime = row.Max;
        Landed(row.Clay, 0);
        bad.GetReady();
        EXPECT_NEAR(CountFrames(bad), 3 + row.SpinFrames, 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), row.Field == nullptr ? 0 : 1);
        if (row.Field != nullptr) {
            EXPECT_EQ(Logged(engine::LogLevel::Error, row.Field), 1);
        }
    }
}

// Without the ball's sprite or clips the numbers still count.
TEST_F(ClayCounterGUIControllerTest, ABareCounterStillCounts) {
    ClayCounterGUIController bare;
    Landed(300, 0);
    bare.GetReady();
    EXPECT_EQ(CountFrames(bare), 11);
    bare.SetCountedAmounts();
    bare.RewindBallAnimation();
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo::test
