#pragma once

#include "run/InGameController.h"

#include "engine/core/Component.h"

namespace squelbo {

// The run's input readers work from the top of the hill on and rest through the flight; the
// other states leave them as they are.
inline void SwitchWithRunState(engine::Component& reader, InGameController::State state) {
    if (state == InGameController::State::Flying) {
        reader.SetEnabled(false);
    } else if (state == InGameController::State::RollingTop) {
        reader.SetEnabled(true);
    }
}

} // namespace squelbo
