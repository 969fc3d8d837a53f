#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

class DataConsentService;
class HatBrimItem;

// The only road to the analytics service: starts it once data use is permitted, and turns the
// game's events into design, progression and resource events.
class AnalyticsController final : public engine::Component {
public:
    // Names of a consent report no event sends.
    static constexpr std::string_view DesignEventLevel1DataConsent = "DataConsent";
    static constexpr std::string_view DesignEventLevel2AttStatus = "att_status";
    static constexpr std::string_view DesignEventLevel2ConsentOptOut = "consent_optout";
    static constexpr std::string_view DesignEventLevel2CanRequestAds = "can_request_ads";
    static constexpr std::string_view Progression01_Tutorials = "Tutorials";

    static AnalyticsController* Instance() { return _instance.Get(); }

    // "Hill_{id}" for the current hill.
    static std::string DesignEventLevel1_Hill();
    static std::string Progression01_HillQuests(int hill);
    static std::string CurrentGameModeName();
    // The run's score as sent: MonsterLove's furthest progress rounded half to even, else the
    // whole metres flown.
    static int RunCompleteValue();
    // The id a shop purchase is reported under; "Unknown" for a kind without one.
    static std::string PurchaseItemId(const HatBrimItem& item);

    const std::string DesignEventLevel1_AppReview = "AppReview";
    const std::string DesignEventLevel2_RunComplete = "RunComplete";
    const std::string DesignEventLevel2_AwardPowerPlay = "AwardPowerPlay";
    const std::string DesignEventLevel2_UsePowerUp = "UsePowerUp";
    const std::string DesignEventLevel2_PromptShown = "PromptShown";
    const std::string ResourceItemType_Gameplay = "Gameplay";
    const std::string ResourceItemType_Quib = "Quib";
    const std::string ResourceItemType_GameOverlay = "GameOverlay";
    const std::string ResourceCurrency_Clay = "Clay";

    void OnCreate() override;
    void OnDestroy() override;

    // Starts the service now, or once the consent service resolves.
    void WaitForPermissionThenInitialize();
    bool IsInitialized() const { return _isInitialized; }
    bool WaitingForConsentResolution() const { return _waitingForConsentResolution; }

    // A run ended with a different number of power plays than it started with.
    void UsePowerUp();
    void ReviewPromptShown();
    // The player paid clay to skip a quest; the service has no event for it.
    void SkipQuest() {}

    // The tracking-permission status by name; "NOT_REQUIRED" without a tracking service.
    std::string GetDataConsentAttStatusValue() const;
    std::string GetDataConsentConsentOptOutValue(const DataConsentService& consentService) const;

private:
    void InitializeAnalyticsSdk();
    void Listen();

    void OnRunCompletedSuccess();
    void OnAwardedPowerPlay();
    void OnSuccessfulPurchaseItem(const HatBrimItem& item);
    void OnInGamePowerPlayBought(int hill, float cost);

    bool _isInitialized = false;
    bool _waitingForConsentResolution = false;
    engine::Connection _consentConnection;
    std::vector<engine::ScopedConnection> _listeners;

    static inline engine::InstanceSlot<AnalyticsController> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one AnalyticsController instance"}};
};

} // namespace squelbo
