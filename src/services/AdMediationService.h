#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <string>

namespace squelbo {

class DataConsentService;

// Hooks of an advert mediation service; no advert network is reached, so it only reports
// itself initialised and has nothing to show. Its settings are content, empty in every build.
class AdMediationService final : public engine::Component {
public:
    static AdMediationService* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    void WaitForPermissionThenInitialize() { _isInitialised = true; }
    bool HasInterstitialInventory() const { return false; }
    bool IsInitialised() const { return _isInitialised; }
    bool IsInitialising() const { return false; }
    bool IsShowingInterstitial() const { return false; }

    // The only platform with an advert network was Android, so its settings are the current ones.
    static const std::string& GetCurrentPlatformValue(const std::string& androidValue, const std::string& iosValue);
    const std::string& CurrentAppKey() const;
    const std::string& CurrentInterstitialAdUnitId() const;
    const std::string& InterstitialAdUnitId() const;
    const std::string& InterstitialPlacementName() const { return _interstitialPlacementName; }

    // The consent service on the same object, found on creation.
    DataConsentService* ConsentService() const;

    template <engine::FieldListOf<AdMediationService> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, _androidAppKey);
        ENGINE_FIELD_AS_IS(fields, _iosAppKey);
        ENGINE_FIELD_AS_IS(fields, _androidInterstitialAdUnitId);
        ENGINE_FIELD_AS_IS(fields, _iosInterstitialAdUnitId);
        ENGINE_FIELD_AS_IS(fields, _interstitialPlacementName);
        ENGINE_FIELD_AS_IS(fields, _pauseGameWhileShowing);
        ENGINE_FIELD_AS_IS(fields, _showTestSuite);
        ENGINE_FIELD_AS_IS(fields, _validateIntegration);
        ENGINE_FIELD_AS_IS(fields, _enableAdapterDebug);
    }

private:
    std::string _androidAppKey;
    std::string _iosAppKey;
    std::string _androidInterstitialAdUnitId;
    std::string _iosInterstitialAdUnitId;
    std::string _interstitialPlacementName;
    // The switches a network would read; kept for the content, nothing reads them here.
    [[maybe_unused]] bool _pauseGameWhileShowing = true;
    [[maybe_unused]] bool _showTestSuite = false;
    [[maybe_unused]] bool _validateIntegration = false;
    [[maybe_unused]] bool _enableAdapterDebug = false;
    bool _isInitialised = false;
    engine::Ref<DataConsentService> _dataConsentService;

    static inline engine::InstanceSlot<AdMediationService> _instance{{engine::SecondInstance::DestroyObject, engine::LogLevel::Error, "More than one AdMediationService instance"}};
};

} // namespace squelbo
