/*
 * Gives the content registry the service components through a type list built at namespace scope,
 * so no function here has to be called by name.
 */
#include "services/AdMediationService.h"
#include "services/AnalyticsController.h"
#include "services/ATTService.h"
#include "services/AppReviewService.h"
#include "services/DataConsentService.h"
#include "services/InterstitialAds.h"
#include "services/OfflineChecker.h"
#include "services/RewardedAdButton.h"
#include "services/RewardedAds.h"

#include "engine/content/Registry.h"
#include "engine/content/TypeList.h"

namespace squelbo {
namespace {

const engine::TypeList types("services", [](engine::Registry& registry) {
    // The string is the name the type is registered under, separate from the C++ name: renaming a
    // class leaves it unchanged, and a new service component needs its own line here.
    registry.Component<DataConsentService>("DataConsentService");
    registry.Component<AnalyticsController>("AnalyticsController");
    registry.Component<AdMediationService>("AdMediationService");
    registry.Component<AppReviewService>("AppReviewService");
    registry.Component<ATTService>("ATTService");
    registry.Component<OfflineChecker>("OfflineChecker");
    registry.Component<InterstitialAds>("InterstitialAds");
    registry.Component<RewardedAds>("RewardedAds");
    registry.Component<RewardedAdButton>("RewardedAdButton");
});

} // namespace
} // namespace squelbo
