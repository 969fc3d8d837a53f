#include "foundation/HillComponentManager.h"

namespace squelbo {

void HillComponentManager::OnCreate() {
    _instance.Register(*this);
    ComponentManager::OnCreate();
}

// Only when still the instance, so destroying an older duplicate keeps the newer one.
void HillComponentManager::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
