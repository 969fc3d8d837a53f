/*
 * Provides one shared, persistent LocalizationVariables, creating an object for it when Instance
 * finds the slot empty.
 */
#include "foundation/LocalizationVariables.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace squelbo {

LocalizationVariables* LocalizationVariables::Instance() {
    if (!_instance) {
        engine::Ref<engine::Object> object = engine::World::Current().Create(ObjectName);
        object->AddComponent<LocalizationVariables>();
    }
    return _instance.Get();
}

void LocalizationVariables::OnCreate() { Become(); }

// Covers a slot that has become empty since OnCreate, for example because its holder was
// destroyed.
void LocalizationVariables::OnEnable() {
    if (!_instance) {
        Become();
    }
}

void LocalizationVariables::OnDestroy() { _instance.Clear(*this); }

void LocalizationVariables::Become() {
    if (_instance.Register(*this)) {
        GetObject().SetPersistent(true);
    }
}

} // namespace squelbo
