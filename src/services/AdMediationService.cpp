#include "services/AdMediationService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace squelbo {

void AdMediationService::OnCreate() {
    if (AdMediationService* first = Instance(); first != nullptr && first != this) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, "More than one AdMediationService instance",
                                         GetObject().Name());
        engine::World::Current().Destroy(&GetObject());
        return;
    }
    _instance.Register(*this, engine::SecondInstance::KeepFirst, {});
}

void AdMediationService::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
