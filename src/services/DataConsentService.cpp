#include "services/DataConsentService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace squelbo {

void DataConsentService::OnCreate() {
    if (DataConsentService* first = Instance(); first != nullptr && first != this) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, "More than one DataConsentService instance",
                                         GetObject().Name());
        engine::World::Current().Destroy(this);
        return;
    }
    _instance.Register(*this, engine::SecondInstance::KeepFirst, {});
    OptOutAnalyticsValue = "not_required";
    IsResolved = true;
    CanRequestAds = false;
    IsCcpaOptOut = false;
    RequiresPrivacyOptionsEntryPoint = false;
}

void DataConsentService::OnDestroy() { _instance.Clear(*this); }

engine::Routine DataConsentService::WaitForStartupConsent() { co_return; }

} // namespace squelbo
