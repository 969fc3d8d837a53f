#include "services/AnalyticsController.h"

#include "foundation/BuildDetails.h"
#include "services/DataConsentService.h"

#include "engine/services/Analytics.h"

namespace squelbo {

void AnalyticsController::OnCreate() {
    _instance.Register(*this);
}

void AnalyticsController::OnDestroy() {
    if (DataConsentService* consent = DataConsentService::Instance(); consent != nullptr && _consentConnection) {
        consent->StartupConsentResolved.Unsubscribe(_consentConnection);
    }
    _instance.Clear(*this);
}

void AnalyticsController::WaitForPermissionThenInitialize() {
    if (_isInitialized) {
        return;
    }
    DataConsentService* consent = DataConsentService::Instance();
    if (consent == nullptr || consent->IsResolved) {
        InitializeAnalyticsSdk();
        return;
    }
    if (_waitingForConsentResolution) {
        return;
    }
    _waitingForConsentResolution = true;
    _consentConnection = consent->StartupConsentResolved.Subscribe(
        [this] {
            if (DataConsentService* service = DataConsentService::Instance()) {
                service->StartupConsentResolved.Unsubscribe(_consentConnection);
            }
            _consentConnection = {};
            _waitingForConsentResolution = false;
            InitializeAnalyticsSdk();
        },
        Self());
}

void AnalyticsController::InitializeAnalyticsSdk() {
    _isInitialized = true;
    const BuildDetails* build = BuildDetails::Instance();
    engine::Analytics::SetAdvertisingIdTracking(build != nullptr && build->HasAds);
    engine::Analytics::Start();
}

} // namespace squelbo
