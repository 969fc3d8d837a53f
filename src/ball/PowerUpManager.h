#pragma once

#include "content/ClayData.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// The power-ups on the ball. For now none ever runs: every factor is neutral and every flag off.
class PowerUpManager final : public engine::Component {
public:
    float GetAcceleration(float acceleration) const { return acceleration; }
    float GetMaxSpeed(float cap) const { return cap; }
    ClayData GiveClay(const ClayData& clay) const { return clay; }
    void StartRun() {}

    bool FlameIsOn = false;
    bool SquashIsOn = false;
    bool SuitIsOn = false;
    bool SplatFingerIsOn = false;
    // The shrink power-up's cap on monster sizes and its scale on their looks.
    float SquashSize = 0;
    float SquashVisuals = 1;

    template <engine::FieldListOf<PowerUpManager> F>
    static void Describe(F&) {}
};

} // namespace squelbo
