/*
 * Drives the two steps of the review flow, requesting info and launching with it, on the desktop
 * default and on an installed fake. Each call returns an operation that completes only as the
 * Harness runs frames, so the tests run frames before they read a result. The fake scripts errors
 * and delays, and records the launches.
 */
#include "engine/services/Review.h"

#include "engine/test/FakeReview.h"
#include "engine/test/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(ReviewTest, DesktopHasNoReviewFlowAndSaysSoNextFrame) {
    Harness harness;
    const AsyncOp<ReviewInfo> request = Review::RequestReviewFlow();
    const AsyncOp<bool> launch = Review::LaunchReviewFlow(ReviewInfo{"anything"});
    EXPECT_FALSE(request.IsDone());
    EXPECT_FALSE(launch.IsDone());
    harness.RunFrames(1);
    ASSERT_TRUE(request.Failed());
    ASSERT_TRUE(launch.Failed());
    EXPECT_EQ(request.Error(), ReviewErrors::NotSupported);
    EXPECT_EQ(launch.Error(), ReviewErrors::NotSupported);
}

TEST(ReviewTest, RequestedInfoLaunchesTheFlow) {
    Harness harness;
    auto review = FakeReview::Install();
    const AsyncOp<ReviewInfo> request = Review::RequestReviewFlow();
    harness.RunFrames(1);
    ASSERT_TRUE(request.IsDone());
    // The result is dereferenced below, so a failed request has to end the test here.
    ASSERT_FALSE(request.Failed());
    const AsyncOp<bool> launch = Review::LaunchReviewFlow(*request.Result());
    harness.RunFrames(1);
    ASSERT_TRUE(launch.IsDone());
    EXPECT_FALSE(launch.Failed());
    EXPECT_EQ(launch.Result(), true);
    ASSERT_EQ(review->Launched().size(), 1u);
    EXPECT_EQ(review->Launched()[0].Token, request.Result()->Token);
}

TEST(ReviewTest, ScriptedErrorsCarryTheirNames) {
    Harness harness;
    auto review = FakeReview::Install();
    // Outcomes are used in the order they were scripted: the first request gets NetworkError and
    // the second is granted.
    review->ScriptRequest("NetworkError");
    review->ScriptRequest("");
    review->ScriptLaunch("PlayStoreNotFound");
    const AsyncOp<ReviewInfo> failed = Review::RequestReviewFlow();
    const AsyncOp<ReviewInfo> granted = Review::RequestReviewFlow();
    harness.RunFrames(1);
    EXPECT_EQ(failed.Error(), "NetworkError");
    ASSERT_TRUE(granted.Result());
    const AsyncOp<bool> launch = Review::LaunchReviewFlow(*granted.Result());
    harness.RunFrames(1);
    EXPECT_TRUE(launch.Failed());
    EXPECT_EQ(launch.Error(), "PlayStoreNotFound");
    EXPECT_EQ(review->RequestCount(), 2);
}

TEST(ReviewTest, LaunchNeedsInfoFromARequest) {
    Harness harness;
    auto review = FakeReview::Install();
    // No request handed out this token, so the launch must be refused and must not appear among
    // the recorded ones.
    const AsyncOp<bool> launch = Review::LaunchReviewFlow(ReviewInfo{"forged"});
    harness.RunFrames(1);
    EXPECT_EQ(launch.Error(), ReviewErrors::InvalidRequest);
    EXPECT_TRUE(review->Launched().empty());
}

TEST(ReviewTest, DelayedAnswersArriveThatManyFramesLater) {
    Harness harness;
    auto review = FakeReview::Install();
    // The delay comes on top of the usual single frame: with 2, the request is still pending after
    // two frames and done after the third.
    review->SetDelayFrames(2);
    const AsyncOp<ReviewInfo> request = Review::RequestReviewFlow();
    harness.RunFrames(2);
    EXPECT_FALSE(request.IsDone());
    harness.RunFrames(1);
    EXPECT_TRUE(request.IsDone());
}

TEST(ReviewTest, TeardownRestoresTheDesktopDefault) {
    {
        Harness harness;
        // The second harness must answer as the plain desktop does, which shows that an installed
        // fake does not leak into later tests.
        FakeReview::Install();
    }
    Harness next;
    const AsyncOp<ReviewInfo> request = Review::RequestReviewFlow();
    next.RunFrames(1);
    EXPECT_EQ(request.Error(), ReviewErrors::NotSupported);
}

} // namespace
} // namespace engine::test
