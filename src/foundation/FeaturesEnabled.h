#pragma once

namespace squelbo {

// Feature switches fixed for every build.
class FeaturesEnabled {
public:
    static constexpr bool InterstitialAds() { return false; }
    static constexpr bool MonsterLove() { return true; }
};

} // namespace squelbo
