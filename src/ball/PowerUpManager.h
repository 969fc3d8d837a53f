#pragma once

#include "content/ClayData.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace squelbo {

// The power-ups on the ball. For now none ever starts: every factor is neutral and every flag
// off unless a caller sets it.
class PowerUpManager final : public engine::Component {
public:
    float GetAcceleration(float acceleration) const { return acceleration; }
    float GetMaxSpeed(float cap) const { return cap; }
    int FlameMultiplier() const { return FlameIsOn ? 2 : 1; }
    // The flame's bonus on a squash's clay.
    ClayData GiveClay(const ClayData& clay) const {
        return {clay.ColourIndex, clay.Amount * static_cast<float>(FlameMultiplier())};
    }
    // What a bounce really takes; the jacket's shield comes with the jacket.
    float LoseClay(float amount) const { return amount; }
    // A power-up pill was squashed; the power-ups themselves come later.
    void ActivateRandomPowerup() {}
    void StartRun() {}

    // Raised when that power-up starts; nothing starts one yet.
    static inline engine::Event<> FlameOnHandler;
    static inline engine::Event<> SquashOnHandler;
    static inline engine::Event<> SuitUpHandler;
    static inline engine::Event<> SplatFingerHandler;

    bool FlameIsOn = false;
    bool SquashIsOn = false;
    bool SuitIsOn = false;
    bool SplatFingerIsOn = false;
    // The ball's size when the shrink started, and the scale of shrunk monsters.
    float SquashSize = 0;
    float SquashVisuals = 1;
    // The splat finger's countdown while it is on, else 0.
    float SplatTimeRemaining = 0;

    template <engine::FieldListOf<PowerUpManager> F>
    static void Describe(F&) {}
};

} // namespace squelbo
