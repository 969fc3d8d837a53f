#pragma once

#include "ui/UISpriteAnimationOnEvent.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace squelbo {

// The run's ground touch: where the ray from the main camera through the cursor meets the
// hill's ground plane, while the ball rolls at the top of the hill. The gouge draws from it.
class HillInput final : public engine::Component {
public:
    static HillInput* Instance() { return _instance.Get(); }

    // The cursor as a point on the screen, in pixels.
    static engine::Vector2 ScreenTouchPos();
    // The cursor's speed in screen widths per second.
    static float TouchSpeed_ScreenWidthsPerSecond();

    // A finger is on the screen, and its press did not come down on a widget: a tap on a button,
    // the power-play offer or a counter is the widget's, never the hill's.
    bool ScreenTouchDown() const;

    bool HasCurrentGroundTouch() const { return _hasCurrentGroundTouch; }
    const engine::Ray& CurrentTouchRay() const { return _currentTouchRay; }
    engine::Vector3 CurrentTouchGroundPos() const { return _currentTouchGroundPos; }

    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    engine::Ref<UISpriteAnimationOnEvent> PauseButton;

    template <engine::FieldListOf<HillInput> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PauseButton);
    }

private:
    void NotePressOnWidget();
    void FindGroundTouch(const engine::Camera& camera);

    bool _hasCurrentGroundTouch = false;
    // The press held now came down on a widget's hit box; cleared when the finger lifts.
    bool _pressOnWidget = false;
    engine::Ray _currentTouchRay;
    engine::Vector3 _currentTouchGroundPos;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<HillInput> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one instance of HillInput"}};
};

} // namespace squelbo
