/*
 * Has the world destroy the whole object, not just this component, when a demo build creates it.
 */
#include "frontend/DestroyIfDemoMode.h"

#include "foundation/BuildDetails.h"

#include "engine/core/World.h"

namespace squelbo {

void DestroyIfDemoMode::OnCreate() {
    if (BuildDetails::DemoBuild()) {
        engine::World::Current().Destroy(&GetObject());
    }
}

} // namespace squelbo
