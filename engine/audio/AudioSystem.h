#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// The gateway's place in the frame: after late calls, when transforms are final for the frame,
// it moves the listener and positioned sounds and retires finished ones. At teardown it marks
// audio not alive, so objects destroyed by the teardown cannot start sounds.
class AudioSystem final : public EngineSystem {
public:
    void OnRender() override;
    void OnTeardown() override;
};

} // namespace engine
