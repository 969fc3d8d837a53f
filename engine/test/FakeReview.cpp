/*
 * Plays both steps of a review flow: RequestReviewFlow hands out info with a new token, and
 * LaunchReviewFlow takes only tokens handed out before. The outcome is settled at the call, from
 * that step's own script; only the answer waits for the delay.
 */
#include "engine/test/FakeReview.h"

#include "engine/test/FakeDelay.h"

namespace engine::test {

std::shared_ptr<FakeReview> FakeReview::Install() {
    auto fake = std::make_shared<FakeReview>();
    Review::SetBackend(fake);
    return fake;
}

void FakeReview::ScriptRequest(std::string error) { _requestScript.push_back(std::move(error)); }

void FakeReview::ScriptLaunch(std::string error) { _launchScript.push_back(std::move(error)); }

// Takes the oldest entry. An empty script and an empty entry both give an empty error, which
// callers treat as success.
std::string FakeReview::Next(std::deque<std::string>& script) {
    if (script.empty()) {
        return {};
    }
    std::string error = std::move(script.front());
    script.pop_front();
    return error;
}

void FakeReview::RequestReviewFlow(const AsyncOp<ReviewInfo>& op) {
    ++_requestCount;
    const std::string error = Next(_requestScript);
    if (!error.empty()) {
        PostAfterFrames(_delayFrames, [op, error] { op.Fail(error); });
        return;
    }
    // The count includes failed requests: after one failure, the first token is "review-2".
    ReviewInfo info{"review-" + std::to_string(_requestCount)};
    _issued.insert(info.Token);
    PostAfterFrames(_delayFrames, [op, info] { op.Complete(info); });
}

void FakeReview::LaunchReviewFlow(const ReviewInfo& info, const AsyncOp<bool>& op) {
    // A refused launch uses up no script entry and is not added to _launched.
    if (!_issued.contains(info.Token)) {
        PostAfterFrames(_delayFrames, [op] { op.Fail(std::string(ReviewErrors::InvalidRequest)); });
        return;
    }
    _launched.push_back(info);
    const std::string error = Next(_launchScript);
    if (!error.empty()) {
        PostAfterFrames(_delayFrames, [op, error] { op.Fail(error); });
        return;
    }
    PostAfterFrames(_delayFrames, [op] { op.Complete(true); });
}

} // namespace engine::test
