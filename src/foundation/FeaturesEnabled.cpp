/*
 * Answers from the test override when one is set and otherwise with false; the static reset clears
 * the override so it cannot carry over.
 */
#include "foundation/FeaturesEnabled.h"

#include "engine/core/StaticReset.h"

#include <optional>

namespace squelbo {
namespace {

std::optional<bool> interstitialAdsOverride;

const engine::StaticResetFunction overrideReset([] { interstitialAdsOverride.reset(); });

} // namespace

bool FeaturesEnabled::InterstitialAds() { return interstitialAdsOverride.value_or(false); }

void FeaturesEnabled::OverrideInterstitialAdsForTests(bool on) { interstitialAdsOverride = on; }

} // namespace squelbo
