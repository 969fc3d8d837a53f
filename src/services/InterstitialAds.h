#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

#include <functional>

namespace squelbo {

// Interstitial adverts: never available, and switched off in every build anyway.
class InterstitialAds final : public engine::Component {
public:
    // The registered component; without one, an error naming what is missing and nullptr.
    static InterstitialAds* Instance();

    void OnCreate() override { _instance.Register(*this); }
    void OnDestroy() override { _instance.Clear(*this); }

    bool RequestAd() { return false; }
    // No advert is shown, so onFinished is never called and the caller goes on at once.
    bool ShowAd(const std::function<void()>& onFinished);

private:
    static inline engine::InstanceSlot<InterstitialAds> _instance{engine::SecondInstance::Replace};
};

} // namespace squelbo
