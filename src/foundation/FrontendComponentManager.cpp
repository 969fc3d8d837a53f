#include "foundation/FrontendComponentManager.h"

namespace squelbo {

void FrontendComponentManager::OnCreate() {
    _instance.Register(*this, engine::SecondInstance::LogErrorAndReplace, "More than one FrontendComponentManager instance");
    ComponentManager::OnCreate();
}

// Only when still the instance, so destroying an older duplicate keeps the newer one.
void FrontendComponentManager::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
