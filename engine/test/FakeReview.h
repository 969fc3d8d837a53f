#pragma once

#include "engine/services/Review.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::test {

// A review flow that answers from a script. Unscripted calls succeed; a launch with review info
// this fake never gave fails with InvalidRequest.
class FakeReview final : public ReviewBackend {
public:
    // Installs a new fake as the backend; the engine's reset removes it.
    static std::shared_ptr<FakeReview> Install();

    // Each scripts the next unscripted call: an empty error name succeeds.
    void ScriptRequest(std::string error);
    void ScriptLaunch(std::string error);
    // Frames after the next one before answers arrive (0: the start of the next frame).
    void SetDelayFrames(int frames) { _delayFrames = frames; }

    int RequestCount() const { return _requestCount; }
    const std::vector<ReviewInfo>& Launched() const { return _launched; }

    void RequestReviewFlow(const AsyncOp<ReviewInfo>& op) override;
    void LaunchReviewFlow(const ReviewInfo& info, const AsyncOp<bool>& op) override;

private:
    static std::string Next(std::deque<std::string>& script);

    std::deque<std::string> _requestScript;
    std::deque<std::string> _launchScript;
    std::set<std::string> _issued;
    std::vector<ReviewInfo> _launched;
    int _requestCount = 0;
    int _delayFrames = 0;
};

} // namespace engine::test
