#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// Removes its object from demo builds.
class DestroyIfDemoMode final : public engine::Component {
public:
    void OnCreate() override;
};

} // namespace squelbo
