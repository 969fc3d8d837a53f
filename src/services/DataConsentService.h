#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string>

namespace squelbo {

// The player's data-consent state, resolved at once with fixed answers: no form is shown and
// start-up never waits.
class DataConsentService final : public engine::Component {
public:
    static DataConsentService* Instance() { return _instance.Get(); }

    // For listeners that wait for a later answer; this service never raises it.
    engine::Event<> StartupConsentResolved;

    void OnCreate() override;
    void OnDestroy() override;

    // Finishes at once.
    engine::Routine WaitForStartupConsent();
    void ShowPrivacyOptionsForm() {}

    bool IsResolved = false;
    bool CanRequestAds = false;
    bool IsCcpaOptOut = false;
    std::string OptOutAnalyticsValue;
    bool RequiresPrivacyOptionsEntryPoint = false;

private:
    static inline engine::InstanceSlot<DataConsentService> _instance{{engine::SecondInstance::DestroyComponent, engine::LogLevel::Error, "More than one DataConsentService instance"}};
};

} // namespace squelbo
