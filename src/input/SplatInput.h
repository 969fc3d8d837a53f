#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

namespace squelbo {

// While the splat-finger power-up is on, a quick tap on the ground, or a touch held still,
// squashes the monsters under the finger, once per touch.
class SplatInput final : public engine::Component {
public:
    enum class SplatPhase {
        WaitingForTouch = 0,
        HaveTouch_NotSplattedYet = 1,
        Splatted = 2,
        NotATap = 3,
    };

    // A release sooner than this is a tap.
    static constexpr float TapTime = 0.1f;
    // A touch held longer than this without splatting is not a tap.
    static constexpr float MaxTouchTime = 0.25f;
    static constexpr float MaxSpeedForTap_ScreenWidthsPerSecond = 0.1f;
    // In screen widths from where the touch began.
    static constexpr float MaxScreenMove = 0.1f;

    // The screen position where the splatting touch began.
    static inline engine::Event<engine::Vector2> SplatFingerTouchDown;

    void OnCreate() override;
    void OnFrame() override;

    SplatPhase Phase() const { return _splatPhase; }

private:
    static bool TouchDown();
    static bool TouchSlowEnough();
    void StartTouch();
    void UpdateTouch(bool touchDown);
    bool MovedTooFar() const;
    void Splat();

    engine::Ray _splatRay;
    float _touchTime = 0;
    engine::Vector2 _touchStartScreenPos;
    SplatPhase _splatPhase = SplatPhase::WaitingForTouch;
    engine::ScopedConnection _stateChanged;
};

} // namespace squelbo
