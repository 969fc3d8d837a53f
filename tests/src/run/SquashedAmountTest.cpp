/*
 * Follows a floating number from its first text to its disappearance. Popup builds an object with
 * a text mesh and a one-shot clip, starts the number with an amount, a colour and a callback, and
 * gathers what the callback delivers in a vector. The tests advance frames through the harness and
 * compare the text and material at the start, the clip time of the delivery, and what was
 * delivered by the time the object is gone.
 */
#include "content/HSVColour.h"
#include "run/SquashedAmount.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace squelbo {
namespace {

// A floating number with its clip of the given length, begun with 12 clay at hue 120.
struct Popup {
    explicit Popup(float clipLength) {
        harness.Build("Amount", [&](engine::Object& root) {
            text = root.AddComponent<engine::TextMesh>().Get();
            auto clip = std::make_shared<engine::AnimationClip>("Test/SquashedAmount", std::string(SquashedAmount::AnimationName),
                                                                clipLength, engine::WrapMode::Once);
            animation = root.AddComponent<engine::Animation>().Get();
            animation->Clips = {clip};
            animation->DefaultClip = clip;
            amount = root.AddComponent<SquashedAmount>().Get();
            amount->NumberText = engine::Ref<engine::TextMesh>(text);
        });
        // A Ref turns false once its object is gone, which lets the tests ask whether the number
        // still exists; the raw pointers above cannot tell.
        object = amount->GetObject().Self();
        amount->Begin(12, HSVColour{120, 1, 1}, [this](int clay) { reported.push_back(clay); });
    }

    engine::test::Harness harness;
    engine::TextMesh* text = nullptr;
    engine::Animation* animation = nullptr;
    SquashedAmount* amount = nullptr;
    engine::Ref<engine::Object> object;
    std::vector<int> reported;
};

TEST(SquashedAmountTest, BeginShowsTheAmountInTheMonstersColourOnItsOwnMaterial) {
    Popup popup(0.8f);
    EXPECT_EQ(popup.text->Text, "12");
    ASSERT_NE(popup.amount->HSVMaterial, nullptr);
    EXPECT_TRUE(popup.text->HasOwnMaterial());
    EXPECT_EQ(popup.text->SharedMaterial(), popup.amount->HSVMaterial);
    EXPECT_FLOAT_EQ(popup.amount->HSVMaterial->GetFloat("_HueShift"), 120);
}

// The amount is handed on once: a quarter of the way through the clip, or as the number goes
// when its clip ended before a frame could see it playing.
TEST(SquashedAmountTest, TheAmountIsReportedOnceThenTheNumberGoes) {
    Popup popup(0.8f);
    ASSERT_TRUE(popup.animation->IsPlaying(SquashedAmount::AnimationName)) << "the clip plays from the first frame";
    popup.harness.RunUntil([&] { return !popup.reported.empty(); }, 100);
    ASSERT_EQ(popup.reported, std::vector<int>{12});
    // RunUntil stops on the first frame with a report, so this reads the clip just past its
    // quarter: for 0.8 s, between 0.2 s and 0.28 s.
    const float reportedAt = popup.animation->State(SquashedAmount::AnimationName)->NormalizedTime();
    EXPECT_GT(reportedAt, 0.25f);
    EXPECT_LT(reportedAt, 0.35f);
    EXPECT_TRUE(popup.harness.RunUntil([&] { return !popup.object; }, 100));
    EXPECT_EQ(popup.reported, std::vector<int>{12});

    // A clip of one millisecond is over within a frame.
    Popup brief(0.001f);
    brief.harness.RunFrames(3);
    EXPECT_FALSE(brief.object);
    EXPECT_EQ(brief.reported, std::vector<int>{12});
}

} // namespace
} // namespace squelbo
