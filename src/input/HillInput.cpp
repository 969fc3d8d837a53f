#include "input/HillInput.h"

#include "input/RunStateSwitch.h"
#include "input/SquelboInput.h"
#include "run/InGameController.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/WidgetSystem.h"

namespace squelbo {
namespace {

// The hill's ground: the plane y = 0.
const engine::Plane ground(engine::Vector3::Up, 0.0f);

} // namespace

engine::Vector2 HillInput::ScreenTouchPos() { return SquelboInput::CursorScreenPosition().ToVector2(); }

float HillInput::TouchSpeed_ScreenWidthsPerSecond() {
    return SquelboInput::CursorSpeed() / static_cast<float>(engine::Screen::Width());
}

bool HillInput::ScreenTouchDown() const {
    if (_pressOnWidget || (PauseButton && PauseButton->IsPressedDown())) {
        return false;
    }
    return SquelboInput::GougeAction();
}

void HillInput::OnCreate() {
    _instance.Register(*this);
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { SwitchWithRunState(*this, state); });
}

void HillInput::OnDestroy() {
    _stateChanged.Disconnect();
    _instance.Clear(*this);
}

void HillInput::OnEnable() { _hasCurrentGroundTouch = false; }

void HillInput::OnDisable() { _hasCurrentGroundTouch = false; }

void HillInput::OnFrame() {
    NotePressOnWidget();
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    _hasCurrentGroundTouch = false;
    _currentTouchGroundPos = engine::Vector3::Zero;
    const InGameController* run = InGameController::Instance();
    if (run == nullptr || run->Paused || run->CurrentState() != InGameController::State::RollingTop ||
        !ScreenTouchDown()) {
        return;
    }
    FindGroundTouch(*camera);
}

// Decided where the press comes down, so a press on a widget stays the widget's even when the
// widget slides away or hides under the finger, and a stroke begun on the hill keeps gouging
// when it crosses one.
void HillInput::NotePressOnWidget() {
    if (SquelboInput::CursorButtonDown(0)) {
        _pressOnWidget = engine::WidgetSystem::HitAt(ScreenTouchPos()) != nullptr;
    } else if (!SquelboInput::GougeAction()) {
        _pressOnWidget = false;
    }
}

// A ray along the ground, or meeting it only behind the camera, misses.
void HillInput::FindGroundTouch(const engine::Camera& camera) {
    const engine::Vector2 touch = ScreenTouchPos();
    const engine::Ray ray = camera.ScreenPointToRay(touch.x, touch.y);
    float distance = 0;
    if (!ground.Raycast(ray, distance)) {
        return;
    }
    _hasCurrentGroundTouch = true;
    _currentTouchRay = ray;
    _currentTouchGroundPos = ray.Point(distance);
}

} // namespace squelbo
