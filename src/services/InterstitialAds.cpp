#include "services/InterstitialAds.h"

#include "engine/core/Log.h"

namespace squelbo {

// Nothing places one, so a caller gets an error it can read instead of a crash.
InterstitialAds* InterstitialAds::Instance() {
    if (InterstitialAds* ads = _instance.Get()) {
        return ads;
    }
    engine::LogError("InterstitialAds.Instance: no InterstitialAds component exists; the build settings do not turn "
                     "adverts on (_HasAds), or the component was not added beside the AdMediationService");
    return nullptr;
}

bool InterstitialAds::ShowAd(const std::function<void()>& /*onFinished*/) { return false; }

} // namespace squelbo
