#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

// The only road to the analytics service. So far it only starts the service once data use is
// permitted; the game events it reports come later.
class AnalyticsController final : public engine::Component {
public:
    static AnalyticsController* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // Starts the service now, or once the consent service resolves.
    void WaitForPermissionThenInitialize();
    bool IsInitialized() const { return _isInitialized; }

    // A run ended with fewer power plays than it started with. Counted until the design event
    // it stands for is sent.
    void UsePowerUp() { ++_powerUpsUsed; }
    int PowerUpsUsed() const { return _powerUpsUsed; }
    // The player paid clay to skip a quest; the service has no event for it.
    void SkipQuest() {}

private:
    void InitializeAnalyticsSdk();

    bool _isInitialized = false;
    bool _waitingForConsentResolution = false;
    int _powerUpsUsed = 0;
    engine::Connection _consentConnection;

    static inline engine::InstanceSlot<AnalyticsController> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one AnalyticsController instance"}};
};

} // namespace squelbo
