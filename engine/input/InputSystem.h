#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/InputBackend.h"

#include <memory>

namespace engine {

// Takes the frame's input snapshot: polls the backend for what changed since the last frame
// and commits it to the state that Input reads.
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(std::shared_ptr<InputBackend> backend) : _backend(std::move(backend)) {}

    void OnInputSnapshot() override;

    InputBackend& Backend() const { return *_backend; }

private:
    std::shared_ptr<InputBackend> _backend;
};

} // namespace engine
