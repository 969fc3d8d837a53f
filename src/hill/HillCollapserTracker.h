#pragma once

#include "engine/core/Component.h"

namespace squelbo {

// Carries the avalanche's scene object along with the front, backed off once it has stopped.
class HillCollapserTracker final : public engine::Component {
public:
    void OnFixedStep() override;
};

} // namespace squelbo
