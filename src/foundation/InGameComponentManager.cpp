#include "foundation/InGameComponentManager.h"

namespace squelbo {

void InGameComponentManager::OnCreate() {
    _instance.Register(*this);
    ComponentManager::OnCreate();
}

// Only when still the instance, so destroying an older duplicate keeps the newer one.
void InGameComponentManager::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
