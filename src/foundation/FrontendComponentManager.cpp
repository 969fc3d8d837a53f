#include "foundation/FrontendComponentManager.h"

namespace squelbo {

void FrontendComponentManager::OnCreate() {
    _instance.Register(*this);
    ComponentManager::OnCreate();
}

// Only when still the instance, so destroying an older duplicate keeps the newer one.
void FrontendComponentManager::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
