#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Routine.h"
#include "engine/services/Review.h"

#include <optional>

namespace squelbo {

// The platform's in-app review prompt, at most once a week: a run readies it while the ball
// flies, and the results screen launches it as it leaves.
class AppReviewService final : public engine::Component {
public:
    static constexpr int DAYS_BETWEEN_REVIEW_PROMPTS = 7;

    static AppReviewService* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // Readies a prompt for this run unless one was shown within the last week.
    void GetReadyForReview();
    // Launches the prompt this run readied, once.
    void ShowReviewPrompt();

    bool ReviewPromptReadyForCurrentFlow() const { return _reviewPromptReadyForCurrentFlow; }
    bool HasReviewInfo() const { return _playReviewInfo.has_value(); }

private:
    static bool PromptShownRecently();
    static void MarkPromptShown();

    engine::Routine GetReadyForReviewRoutine();
    engine::Routine ShowReviewPromptRoutine();

    bool _reviewPromptReadyForCurrentFlow = false;
    bool _platformHasNoReview = false;
    std::optional<engine::ReviewInfo> _playReviewInfo;
    engine::RoutineHandle _prepareReviewRoutine;
    engine::RoutineHandle _showReviewRoutine;

    static inline engine::InstanceSlot<AppReviewService> _instance{
        {engine::SecondInstance::DestroyObject, engine::LogLevel::Error, "More than one AppReviewService instance"}};
};

} // namespace squelbo
