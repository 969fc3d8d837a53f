#pragma once

namespace squelbo {

// Rewarded adverts. No build carries an advert network, so there is no advert to show.
class RewardedAds {
public:
    static void ShowAd() {}
};

} // namespace squelbo
