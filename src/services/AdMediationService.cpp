#include "services/AdMediationService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace squelbo {

void AdMediationService::OnCreate() {
    if (!_instance.Register(*this)) {
        return;
    }
}

void AdMediationService::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
