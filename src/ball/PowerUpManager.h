#pragma once

#include "content/ClayData.h"

#include "engine/content/FieldList.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace squelbo {

class Tumbix;

// The four power-ups on the ball: the flame (faster, double clay), the clay jacket ("Boost" in
// the picker), the shrink (every monster squashable and smaller) and the splat finger (taps
// squash). A squashed pill starts one of those the picker allows, at random.
class PowerUpManager final : public engine::Component {
public:
    // The picker's order, as the saved flags keep it.
    enum Picker { FlameIndex = 0, BoostIndex = 1, ShrinkIndex = 2, SplatIndex = 3 };
    static constexpr std::string_view FirstPowerPlayTutorial = "tutorial_powerplay";
    static constexpr float FlashInterval = 0.15f;
    static constexpr float FlashTime = 1;

    // Raised when that power-up starts.
    static inline engine::Event<> FlameOnHandler;
    static inline engine::Event<> SquashOnHandler;
    static inline engine::Event<> SuitUpHandler;
    static inline engine::Event<> SplatFingerHandler;

    // The clip of the shrink's rings at a zoom level: "Level1" for levels 0 and 1, then "Level"
    // and the level.
    static std::string RingsClipName(int zoomLevel);

    void OnFixedStep() override;
    void OnDestroy() override;

    // Every power-up off, the tuning copied and the choice of pills taken from the picker.
    void StartRun();
    void ActivateRandomPowerup();

    void FlameOn();
    void SuitOn();
    void SquashOn();
    void SplatFingerOn();
    void SuitOff();

    float GetAcceleration(float acceleration) const;
    float GetMaxSpeed(float cap) const;
    int FlameMultiplier() const { return FlameIsOn ? 2 : 1; }
    // The flame's bonus on a squash's clay: a copy, so the monster's own record is untouched.
    ClayData GiveClay(const ClayData& clay) const;
    // What a bounce really takes.
    float LoseClay(float amount) const;

    float FlameTimeRemaining() const { return FlameIsOn ? FlameCountDown : 0.0f; }
    float SquashTimeRemaining() const { return SquashIsOn ? SquashCountDown : 0.0f; }
    float SplatTimeRemaining() const { return SplatFingerIsOn ? SplatFingerCountDown : 0.0f; }

    // The picker's switches: the last power-up available stays so. Each choice is saved.
    void ToggleFlameAvailable() { Toggle(FlameIndex); }
    void ToggleBoostAvailable() { Toggle(BoostIndex); }
    void ToggleShrinkAvailable() { Toggle(ShrinkIndex); }
    void ToggleSplatAvailable() { Toggle(SplatIndex); }
    bool IsAvailable(Picker index) const { return _available[index]; }
    void SetAvailable(Picker index, bool available) { _available[index] = available; }

    std::shared_ptr<engine::Template> FlameTemplate;
    std::shared_ptr<engine::Template> RingsTemplate;
    // Kept for content that names it; the splat finger's effect lives on the screen.
    std::shared_ptr<engine::Template> SplatFingerTemplate;

    bool Active = false;
    bool FlameIsOn = false;
    bool SquashIsOn = false;
    bool SuitIsOn = false;
    bool SplatFingerIsOn = false;
    // The ball's size when the shrink started, and the scale of shrunk monsters.
    float SquashSize = 0;
    float SquashVisuals = 1;
    float SuitSize = 0;
    float DefaultSplatFingerTime = 8;
    float FlameCountDown = 0;
    float SquashCountDown = 0;
    float SplatFingerCountDown = 0;
    float FlameFallOffTime = 0.51f;
    float AccelerationMultiplier = 1.2f;
    float MaxSpeedMultiplier = 1.2f;
    engine::Ref<engine::Object> FlameInstance;
    engine::Ref<engine::Object> RingInstance;

    template <engine::FieldListOf<PowerUpManager> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FlameTemplate);
        ENGINE_FIELD(fields, RingsTemplate);
        ENGINE_FIELD(fields, SplatFingerTemplate);
    }

private:
    void FlameOff();
    void SquashOff();
    void SplatFingerOff();
    void UpdateShrink(float dt);
    void FollowBallWithRings();
    void Toggle(Picker index);
    bool FirstPowerPlay() const;
    Tumbix* Ball() const;
    // A clone of the template beside the ball, or none (said once) without one.
    engine::Object* CloneBeside(const std::shared_ptr<engine::Template>& made, std::string_view field, bool& reported);

    std::array<bool, 4> _available{true, true, true, true};
    float _squashFlashTimer = 0;
    bool _reportedNoFlame = false;
    bool _reportedNoRings = false;
};

} // namespace squelbo
