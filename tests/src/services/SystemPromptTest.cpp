#include "src/ShippedGame.h"

#include "foundation/BuildDetails.h"
#include "foundation/Localization.h"
#include "services/SystemPrompt.h"

#include "engine/core/Object.h"
#include "engine/test/FakeReview.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

// Asking for a review writes the question, the plea and the store's address to the log, in that
// order, and opens nothing: the platform's review flow is never asked.
TEST(SystemPromptTest, AskingForAReviewOnlyLogsItsTexts) {
    engine::test::Harness harness(ShippedGameConfig());
    const auto review = engine::test::FakeReview::Install();
    harness.Build("Build", [](engine::Object& root) { root.AddComponent<BuildDetails>()->BundleIdentifier = "net.example.clay"; });
    Localization::Init();
    engine::test::LogCapture log;

    SystemPrompt::AskForReview();
    harness.RunFrames(2);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "asking for review :\nEnjoying Squelbo?\nGive us a rating and keep the clay rolling!\nnet.example.clay"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
    EXPECT_EQ(review->RequestCount(), 0);
    EXPECT_TRUE(review->Launched().empty());
}

} // namespace
} // namespace squelbo
