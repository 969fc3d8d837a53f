/*
 * Passes review requests to a replaceable backend. Each call creates the operation, hands it to
 * the current backend to complete, and returns it to the caller.
 */
#include "engine/services/Review.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

class UnsupportedReview final : public ReviewBackend {
public:
    void RequestReviewFlow(const AsyncOp<ReviewInfo>& op) override { FailLater(op); }
    void LaunchReviewFlow(const ReviewInfo&, const AsyncOp<bool>& op) override { FailLater(op); }

private:
    template <class T>
    static void FailLater(const AsyncOp<T>& op) {
        // Posted rather than failed at once, so the caller has the operation in hand before it
        // fails; the lambda copies op because the reference may be gone by then.
        MainThreadQueue::Post([op] { op.Fail(std::string(ReviewErrors::NotSupported)); });
    }
};

std::shared_ptr<ReviewBackend>& Backend() {
    static std::shared_ptr<ReviewBackend> backend;
    return backend;
}

// Fills an empty slot on demand, which is how Reset and SetBackend(nullptr) bring back the
// default.
ReviewBackend& CurrentBackend() {
    if (!Backend()) {
        Backend() = std::make_shared<UnsupportedReview>();
    }
    return *Backend();
}

const StaticResetFunction reviewReset([] { Review::Reset(); });

} // namespace

AsyncOp<ReviewInfo> Review::RequestReviewFlow() {
    AsyncOp<ReviewInfo> op;
    CurrentBackend().RequestReviewFlow(op);
    return op;
}

AsyncOp<bool> Review::LaunchReviewFlow(const ReviewInfo& info) {
    AsyncOp<bool> op;
    CurrentBackend().LaunchReviewFlow(info, op);
    return op;
}

void Review::SetBackend(std::shared_ptr<ReviewBackend> backend) { Backend() = std::move(backend); }

void Review::Reset() { Backend().reset(); }

} // namespace engine
