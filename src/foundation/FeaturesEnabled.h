#pragma once

namespace squelbo {

// Feature switches fixed for every build.
class FeaturesEnabled {
public:
    // Off in every build; tests switch it on to exercise what it gates.
    static bool InterstitialAds();
    static constexpr bool MonsterLove() { return true; }

    // Tests only: interstitial adverts count as on until the engine's static reset.
    static void OverrideInterstitialAdsForTests(bool on);
};

} // namespace squelbo
