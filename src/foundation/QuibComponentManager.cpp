#include "foundation/QuibComponentManager.h"

namespace squelbo {

void QuibComponentManager::OnCreate() {
    _instance.Register(*this);
    ComponentManager::OnCreate();
}

// Only when still the instance, so destroying an older duplicate keeps the newer one.
void QuibComponentManager::OnDestroy() { _instance.Clear(*this); }

} // namespace squelbo
