#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks where the player hears from. The most recently enabled listener that is still active
// and enabled is the one the backend follows.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
