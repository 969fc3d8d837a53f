/*
 * Runs one connectivity probe at a time from the frame loop and turns its outcome into a flag, a
 * retry time, a dialogue and a paused run. OnFrame starts CheckInternet once _nextCheckTime has
 * passed; that routine tries the endpoints in order and hands one verdict to ApplyResult, which
 * sets the next time. The routine handle and _request span frames, so OnDisable has to clear both.
 */
#include "services/OfflineChecker.h"

#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "foundation/Localization.h"
#include "run/InGameController.h"
#include "screens/InGameWidgetUI.h"
#include "services/NativeDialogue.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

// Where the endpoints come from, for the warning.
std::string SettingsName() {
    const std::string variant = BuildDetails::Variant();
    return variant.empty() ? std::string("the build settings") : BuildDetails::SettingsPath(variant);
}

} // namespace

void OfflineChecker::OnCreate() {
    // Only the instance that wins the slot is made persistent.
    if (_instance.Register(*this)) {
        GetObject().SetPersistent(true);
    }
}

void OfflineChecker::OnEnable() {
    // Zero lets the first frame after enabling probe at once. _dialogueOpen is left as it was.
    _nextCheckTime = 0;
    _isOffline = false;
}

void OfflineChecker::OnFrame() {
    if (_instance.Get() != this) {
        return; // a second checker, destroyed at the end of this frame
    }
    if (!FeaturesEnabled::InterstitialAds()) {
        _isOffline = false;
        _dialogueOpen = false;
        SetEnabled(false);
        return;
    }
    // A slow probe can outlast the retry interval, so a running one blocks the next whatever the
    // time says.
    if (IsProbing() || engine::Time::UnscaledTime() < _nextCheckTime) {
        return;
    }
    _checkInternetRoutine = StartRoutine(CheckInternet());
}

// Routines outlive a disabled component, so the probe and its request are stopped here.
void OfflineChecker::OnDisable() {
    // The routine goes first: CheckInternet reads _request after its wait, and the request is
    // emptied below.
    StopRoutine(_checkInternetRoutine);
    _checkInternetRoutine = {};
    if (_request) {
        engine::Http::Abort(*_request);
        _request.reset();
    }
}

void OfflineChecker::OnDestroy() { _instance.Clear(*this); }

bool OfflineChecker::IsProbing() const { return _checkInternetRoutine && IsRunning(_checkInternetRoutine); }

engine::Routine OfflineChecker::CheckInternet() {
    const BuildDetails* build = BuildDetails::Instance();
    // A copy, because the routine spans several frames. Without build details both addresses are
    // empty, Probeable refuses them and the probe ends as offline.
    const std::array<std::string, 2> urls = build != nullptr ? build->ConnectivityEndpoints : std::array<std::string, 2>{};
    bool reachable = false;
    // The second endpoint is tried only when the first fails, so two silent ones take about 2 x 4
    // = 8 seconds.
    for (std::size_t index = 0; index < urls.size() && !reachable; ++index) {
        if (!Probeable(index, urls[index])) {
            continue;
        }
        _request = engine::Http::Get(urls[index], ConnectivityTimeoutSeconds, 0, {{"Cache-Control", "no-cache"}});
        co_await *_request;
        const std::optional<engine::HttpResult>& result = _request->Result();
        // Only 204 counts. A network's sign-in page answering 200 is still treated as unreachable.
        reachable = result && result->Ok() && result->Code == ConnectivitySuccessResponseCode;
        // result refers into the request, so this reset must follow the last read of it.
        _request.reset();
    }
    ApplyResult(reachable);
}

// Http would refuse such an address with a warning of its own at every probe, once a second
// while offline; one warning from here names the setting instead.
bool OfflineChecker::Probeable(std::size_t index, const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) {
        return true;
    }
    // One flag per endpoint, so a bad first address does not silence the warning about the second.
    if (!_warnedEndpoint[index]) {
        _warnedEndpoint[index] = true;
        engine::LogWarning(engine::Format(
            "OfflineChecker: connectivity endpoint {0} (_ConnectivityEndpoints in {1}) is \"{2}\", not an http or https "
            "address; it counts as unreachable",
            index + 1, SettingsName(), url));
    }
    return false;
}

// At time 100 a success sets the next probe to 115 and a failure sets it to 101.
void OfflineChecker::ApplyResult(bool reachable) {
    const float now = engine::Time::UnscaledTime();
    if (reachable) {
        _isOffline = false;
        _nextCheckTime = now + OnlineCheckIntervalSeconds;
        return;
    }
    _isOffline = true;
    _nextCheckTime = now + OfflineRetryIntervalSeconds;
    // Probing goes on behind an open dialogue, but a further failure neither opens another nor
    // pauses again.
    if (_dialogueOpen) {
        return;
    }
    ShowOfflineDialogue();
    PauseRollingRun();
}

void OfflineChecker::ShowOfflineDialogue() {
    // The press may come after this checker is gone.
    const engine::Ref<OfflineChecker> self(this);
    // Show returns false while some other dialogue is up. The flag then stays false and the next
    // failed probe tries again.
    _dialogueOpen = NativeDialogue::Show(Localization::Get(TitleKey), Localization::Get(MessageKey),
                                         Localization::Get(ButtonKey), [self] {
                                             if (OfflineChecker* checker = self.Get()) {
                                                 checker->DialogueButtonPressed();
                                             }
                                         });
}

void OfflineChecker::DialogueButtonPressed() {
    _dialogueOpen = false;
    // Counts the delay from the press, so a dialogue closed after a long wait is not followed by
    // an immediate probe.
    _nextCheckTime = engine::Time::UnscaledTime() + OfflineRetryIntervalSeconds;
}

void OfflineChecker::PauseRollingRun() {
    const InGameController* run = InGameController::Instance();
    // Other states and a run already paused are left alone.
    if (run == nullptr || run->CurrentState() != InGameController::State::RollingTop || run->Paused) {
        return;
    }
    if (InGameWidgetUI* screen = InGameWidgetUI::Instance()) {
        screen->GoToPauseMenu();
    }
}

} // namespace squelbo
