#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <string>

namespace squelbo {

// Hooks of an advert mediation service; no advert network is reached, so it only reports
// itself initialised.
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

    template <engine::FieldListOf<AdMediationService> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, _androidAppKey);
        ENGINE_FIELD_AS_IS(fields, _iosAppKey);
        ENGINE_FIELD_AS_IS(fields, _androidInterstitialAdUnitId);
        ENGINE_FIELD_AS_IS(fields, _iosInterstitialAdUnitId);
        ENGINE_FIELD_AS_IS(fields, _interstitialPlacementName);
        ENGINE_FIELD_AS_IS(fields, _pauseGameWhileShowing);
    }

private:
    // The service's settings in content; kept for the content, nothing reads them here.
    std::string _androidAppKey;
    std::string _iosAppKey;
    std::string _androidInterstitialAdUnitId;
    std::string _iosInterstitialAdUnitId;
    std::string _interstitialPlacementName;
    [[maybe_unused]] bool _pauseGameWhileShowing = true;
    bool _isInitialised = false;

    static inline engine::InstanceSlot<AdMediationService> _instance{{engine::SecondInstance::DestroyObject, engine::LogLevel::Error, "More than one AdMediationService instance"}};
};

} // namespace squelbo
