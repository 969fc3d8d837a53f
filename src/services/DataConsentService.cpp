/*
 * Registers a single instance and gives it fixed consent answers.
 */
#include "services/DataConsentService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace squelbo {

void DataConsentService::OnCreate() {
    // A refused second instance leaves before the answers are set, so its fields keep their
    // declared defaults and IsResolved stays false.
    if (!_instance.Register(*this)) {
        return;
    }
    OptOutAnalyticsValue = "not_required";
    IsResolved = true;
    CanRequestAds = false;
    IsCcpaOptOut = false;
    RequiresPrivacyOptionsEntryPoint = false;
}

void DataConsentService::OnDestroy() { _instance.Clear(*this); }

engine::Routine DataConsentService::WaitForStartupConsent() { co_return; }

} // namespace squelbo
