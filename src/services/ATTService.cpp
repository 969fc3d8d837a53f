/*
 * Settles the tracking-permission status and tells listeners the outcome. A request resolves
 * within the call itself, while a wait is only marked by a flag and is finished later by the frame
 * update. Both paths end in the same resolving step, which stops the wait and raises the event
 * with the current status.
 */
#include "services/ATTService.h"

#include "engine/core/Time.h"

namespace squelbo {

std::string_view ATTService::StatusName(ATTServiceStatus status) {
    switch (status) {
    case ATTServiceStatus::NOT_REQUESTED: return "NOT_REQUESTED";
    case ATTServiceStatus::NOT_REQUIRED: return "NOT_REQUIRED";
    case ATTServiceStatus::REQUESTED: return "REQUESTED";
    case ATTServiceStatus::AUTHORISED: return "AUTHORISED";
    case ATTServiceStatus::NOT_AUTHORISED: return "NOT_AUTHORISED";
    }
    return "NOT_REQUESTED";
}

void ATTService::OnCreate() {
    if (!_instance.Register(*this)) {
        return;
    }
    _checkingStatus = false;
}

void ATTService::OnDestroy() { _instance.Clear(*this); }

// This platform asks nothing: every request is answered at once.
void ATTService::RequestPermission() {
    _status = ATTServiceStatus::NOT_REQUIRED;
    Resolve();
}

void ATTService::WaitForRequestedPermission() {
    _status = ATTServiceStatus::NOT_REQUIRED;
    Resolve();
}

void ATTService::UpdateStatus() { _status = ATTServiceStatus::NOT_REQUIRED; }

void ATTService::StartWaitingState() {
    _status = ATTServiceStatus::REQUESTED;
    _checkingStatus = true;
}

void ATTService::OnFrame() {
    if (!_checkingStatus) {
        return;
    }
    // The timer starts at zero, so a first wait resolves on its first frame. That leaves 0.5 in
    // it: with frames of 0.25 s, the next wait counts down on two frames and resolves on the
    // third.
    if (_timeToNextStatusCheck <= 0) {
        _status = ATTServiceStatus::NOT_REQUIRED;
        _timeToNextStatusCheck = StatusCheckInterval;
        Resolve();
        return;
    }
    _timeToNextStatusCheck -= engine::Time::DeltaTime();
    // UpdateStatus can settle the status in mid-wait without raising the event; this check then
    // ends the wait early.
    if (IsResolved()) {
        Resolve();
    }
}

void ATTService::Resolve() {
    // Cleared before the event goes out, so a listener that starts a new wait does not have it
    // cancelled on return.
    _checkingStatus = false;
    OnATTStatusResolved.Raise(_status);
}

} // namespace squelbo
