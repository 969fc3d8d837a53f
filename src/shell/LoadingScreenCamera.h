#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// Marks the camera that draws the loading screen; the flow switches it on while that shows.
class LoadingScreenCamera final : public engine::Component {
public:
    void OnCreate() override;
};

} // namespace squelbo
