/*
 * Keeps one persistent component in mInstance: created on first request, claimed through Become,
 * and released when its holder is destroyed.
 */
#include "shell/LocalizationVariables.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace squelbo {

LocalizationVariables* LocalizationVariables::instance() {
    if (!mInstance) {
        engine::Ref<engine::Object> object = engine::World::Current().Create(ObjectName);
        object->AddComponent<LocalizationVariables>();
    }
    return mInstance.Get();
}

void LocalizationVariables::OnCreate() {
    // The first holder stays; a later duplicate destroys its own object and returns before Become
    // can replace it.
    if (mInstance && mInstance.Get() != this) {
        engine::World::Current().Destroy(&GetObject());
        return;
    }
    Become();
}

void LocalizationVariables::OnEnable() {
    // Fills an empty slot only.
    if (!mInstance) {
        Become();
    }
}

void LocalizationVariables::OnDestroy() { mInstance.Clear(*this); }

void LocalizationVariables::Become() {
    mInstance.Register(*this, engine::SecondInstance::ReplaceSilently, {});
    GetObject().SetPersistent(true);
}

} // namespace squelbo
