#pragma once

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

    void WaitForPermissionThenInitialize() { IsInitialised = true; }
    bool HasInterstitialInventory() const { return false; }

    std::string _androidAppKey;
    std::string _iosAppKey;
    std::string _androidInterstitialAdUnitId;
    std::string _iosInterstitialAdUnitId;
    std::string _interstitialPlacementName;
    bool _pauseGameWhileShowing = true;
    bool IsInitialised = false;
    bool IsInitialising = false;
    bool IsShowingInterstitial = false;

private:
    static inline engine::InstanceSlot<AdMediationService> _instance;
};

} // namespace squelbo
