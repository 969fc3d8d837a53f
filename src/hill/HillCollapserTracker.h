#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace squelbo {

// Carries the avalanche's scene object along with the front, backed off once it has stopped.
class HillCollapserTracker final : public engine::Component {
public:
    void OnFixedStep() override;

private:
    // Where it was last put and, once the front has stayed there, the change number it was put
    // at (0 while it moves): a resting front where nothing has moved the object since needs no move.
    engine::Vector3 _placed;
    std::uint64_t _placedAt = 0;
};

} // namespace squelbo
