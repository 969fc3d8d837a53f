/*
 * Creates the shared input state on first use and registers its reset.
 */
#include "engine/input/Input.h"

#include "engine/core/StaticReset.h"

namespace engine {

InputState& Input::State() {
    static InputState state;
    static StaticResetFunction reset([] { state = InputState{}; });
    return state;
}

} // namespace engine
