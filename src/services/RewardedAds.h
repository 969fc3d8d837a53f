#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string>

namespace squelbo {

// Clay for watching an advert. No advert network is started, so no advert is ever loaded: the
// rewarded-advert button stays hidden and a press of one does nothing.
class RewardedAds final : public engine::Component {
public:
    static RewardedAds* Instance() { return _instance.Get(); }

    // Nothing listens to these; kept for the day an advert network raises them.
    static inline engine::Event<> FreeClayPressedEvent;
    static inline engine::Event<int> FreeClayAwardedEvent;
    static inline engine::Event<std::string> FreeClayErrorEvent;

    std::string _gameId;
    std::string _myPlacementId = "rewardedVideo";
    int FixedClayReward = 100;
    bool TestMode = false;

    template <engine::FieldListOf<RewardedAds> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, _gameId);
        ENGINE_FIELD_AS_IS(fields, _myPlacementId);
        ENGINE_FIELD_AS_IS(fields, FixedClayReward);
        ENGINE_FIELD_AS_IS(fields, TestMode);
    }

    void OnCreate() override;
    void OnDestroy() override;

    // The build offers rewarded adverts.
    static bool ShouldEverShow();
    bool HasAdToShow() const { return ShouldEverShow() && _adLoaded; }
    bool AdLoaded() const { return _adLoaded; }
    void ShowAd();
    void LoadAd() { _adLoaded = false; }
    // Adds colour-0 clay to the save, writes it at once and raises FreeClayAwardedEvent.
    void GetAdReward(int clayAmount);
    void InitialiseAndListenForEvents() {}

private:
    bool _adLoaded = false;

    static inline engine::InstanceSlot<RewardedAds> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of RewardedAds"}};
};

} // namespace squelbo
