#pragma once

#include "engine/core/AsyncOp.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a review-flow request gave; launching needs it back.
struct ReviewInfo {
    std::string Token;
};

namespace ReviewErrors {
inline constexpr std::string_view NotSupported = "NotSupported";
inline constexpr std::string_view InvalidRequest = "InvalidRequest";
} // namespace ReviewErrors

// The platform's in-app review flow. Implementations complete the operations on the main thread
// in a later frame; a failure carries the platform's error name.
class ReviewBackend {
public:
    virtual ~ReviewBackend() = default;
    virtual void RequestReviewFlow(const AsyncOp<ReviewInfo>& op) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, const AsyncOp<bool>& op) = 0;
};

// Asks the player to rate the game. Desktop and headless builds have no review flow: both calls
// fail with ReviewErrors::NotSupported in the next frame.
class Review {
public:
    static AsyncOp<ReviewInfo> RequestReviewFlow();
    // Completes with true once the flow has been shown (the platform does not say whether the
    // player rated).
    static AsyncOp<bool> LaunchReviewFlow(const ReviewInfo& info);

    // nullptr restores the platform default.
    static void SetBackend(std::shared_ptr<ReviewBackend> backend);
    static void Reset();
};

} // namespace engine
