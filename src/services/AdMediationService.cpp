/*
 * Ties the advert settings to the current platform and finds the consent service beside this
 * component. The public getters all pass through one selector, which returns the Android value.
 */
#include "services/AdMediationService.h"

#include "services/DataConsentService.h"

namespace squelbo {

void AdMediationService::OnCreate() {
    if (!_instance.Register(*this)) {
        return;
    }
    // Looked up only after registration succeeds, so a refused second instance keeps an empty
    // reference.
    _dataConsentService = GetComponent<DataConsentService>();
}

void AdMediationService::OnDestroy() { _instance.Clear(*this); }

// Returns a reference to the argument itself, so the caller's string must outlive the result; a
// temporary would leave it dangling.
const std::string& AdMediationService::GetCurrentPlatformValue(const std::string& androidValue,
                                                               const std::string& /*iosValue*/) {
    return androidValue;
}

const std::string& AdMediationService::CurrentAppKey() const {
    return GetCurrentPlatformValue(_androidAppKey, _iosAppKey);
}

const std::string& AdMediationService::CurrentInterstitialAdUnitId() const {
    return GetCurrentPlatformValue(_androidInterstitialAdUnitId, _iosInterstitialAdUnitId);
}

const std::string& AdMediationService::InterstitialAdUnitId() const { return CurrentInterstitialAdUnitId(); }

DataConsentService* AdMediationService::ConsentService() const { return _dataConsentService.Get(); }

} // namespace squelbo
