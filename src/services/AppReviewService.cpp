/*
 * Prepares and launches the in-app review prompt in two steps. Readying checks the stored time of
 * the last prompt and, if needed, starts a routine that fetches review info. Showing uses up the
 * run's readiness and launches only if that info has arrived. A successful launch is reported to
 * analytics and its time saved, which holds back later prompts.
 */
#include "services/AppReviewService.h"

#include "data/SaveData.h"
#include "services/AnalyticsController.h"

#include "engine/core/DateTimeUtc.h"
#include "engine/core/Log.h"

namespace squelbo {

void AppReviewService::OnCreate() { _instance.Register(*this); }

void AppReviewService::OnDestroy() { _instance.Clear(*this); }

void AppReviewService::GetReadyForReview() {
    // Cleared first, so readiness left from an earlier run cannot survive a refusal here.
    _reviewPromptReadyForCurrentFlow = false;
    if (PromptShownRecently()) {
        return;
    }
    _reviewPromptReadyForCurrentFlow = true;
    // Info fetched for an earlier run but never launched is kept and used again, and a request
    // still under way is not doubled.
    if (_platformHasNoReview || _playReviewInfo || IsRunning(_prepareReviewRoutine)) {
        return;
    }
    _prepareReviewRoutine = StartRoutine(GetReadyForReviewRoutine());
}

void AppReviewService::ShowReviewPrompt() {
    if (!_reviewPromptReadyForCurrentFlow) {
        return;
    }
    // Readiness is spent even when nothing can be launched below, so a second call in the same run
    // does nothing.
    _reviewPromptReadyForCurrentFlow = false;
    if (_platformHasNoReview) {
        return;
    }
    if (!_playReviewInfo) {
        engine::LogWarning("AppReviewService review flow not ready to launch.");
        return;
    }
    if (IsRunning(_showReviewRoutine)) {
        engine::LogWarning("AppReviewService review flow already launching.");
        return;
    }
    _showReviewRoutine = StartRoutine(ShowReviewPromptRoutine());
}

// A stored time in the future counts as recent too, until a week after it.
bool AppReviewService::PromptShownRecently() {
    const SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        return false;
    }
    const engine::DateTimeUtc last = save->Progress.LastReviewPrompt.Value;
    // A default time means no prompt has been recorded, so a new player is not held back.
    if (last == engine::DateTimeUtc()) {
        return false;
    }
    // Seven days make 604,800 seconds. A prompt three days old, at 259,200, is recent; one exactly
    // a week old is not, as the comparison is strict.
    constexpr double week = DAYS_BETWEEN_REVIEW_PROMPTS * 86'400.0;
    return engine::DateTimeUtc::SecondsBetween(last, engine::UtcClock::Now()) < week;
}

engine::Routine AppReviewService::GetReadyForReviewRoutine() {
    const engine::AsyncOp<engine::ReviewInfo> request = engine::Review::RequestReviewFlow();
    co_await request;
    // A platform without the flow is no fault: said once, and never asked again.
    if (request.Failed() && request.Error() == engine::ReviewErrors::NotSupported) {
        engine::LogInfo("AppReviewService: this platform has no in-app review, so none is asked for");
        _platformHasNoReview = true;
        co_return;
    }
    if (request.Failed()) {
        engine::LogWarning("AppReviewService failed to request Android review flow: " + request.Error());
        co_return;
    }
    _playReviewInfo = request.Result();
}

// The review info serves one launch, whatever its outcome.
engine::Routine AppReviewService::ShowReviewPromptRoutine() {
    const engine::AsyncOp<bool> launch = engine::Review::LaunchReviewFlow(*_playReviewInfo);
    co_await launch;
    // Dropped before the failure check, so after a failed launch the next run requests fresh info.
    // The saved time is untouched then, and no week's wait begins.
    _playReviewInfo.reset();
    if (launch.Failed()) {
        engine::LogWarning("AppReviewService failed to launch Android review flow: " + launch.Error());
        co_return;
    }
    MarkPromptShown();
}

// Written at once, so a player who quits now is not asked again within the week.
void AppReviewService::MarkPromptShown() {
    // Reported before the save is looked up, so the prompt is counted even if its time cannot be
    // stored.
    if (AnalyticsController* analytics = AnalyticsController::Instance()) {
        analytics->ReviewPromptShown();
    }
    SaveData* save = SaveData::Instance();
    if (save == nullptr) {
        engine::LogWarning("AppReviewService could not persist last review prompt timestamp.");
        return;
    }
    save->Progress.LastReviewPrompt.Value = engine::UtcClock::Now();
    save->Save();
}

} // namespace squelbo
