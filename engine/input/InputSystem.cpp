/*
 * Polls the backend, if there is one, before committing, so its changes reach this frame's
 * snapshot.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

void InputSystem::OnInputSnapshot() {
    InputState& state = Input::State();
    if (_backend) {
        _backend->Poll(state);
    }
    state.Commit();
}

} // namespace engine
