/*
 * Gates rewarded adverts on the build's settings and pays the clay reward into the save. ShowAd
 * only raises the press event; the payment is a separate call to GetAdReward.
 */
#include "services/RewardedAds.h"

#include "content/ClayData.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"

namespace squelbo {

void RewardedAds::OnCreate() { _instance.Register(*this); }

void RewardedAds::OnDestroy() { _instance.Clear(*this); }

bool RewardedAds::ShouldEverShow() {
    const BuildDetails* build = BuildDetails::Instance();
    // Without build details the answer is no, which makes HasAdToShow false too.
    return build != nullptr && build->HasRewardedAds;
}

void RewardedAds::ShowAd() {
    if (HasAdToShow()) {
        FreeClayPressedEvent.Raise();
    }
}

void RewardedAds::GetAdReward(int clayAmount) {
    if (SaveData* save = SaveData::Instance()) {
        save->AddClayToCollection(ClayData(0, static_cast<float>(clayAmount)));
        save->Save();
    }
    FreeClayAwardedEvent.Raise(clayAmount);
}

} // namespace squelbo
