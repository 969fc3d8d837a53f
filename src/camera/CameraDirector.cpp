#include "camera/CameraDirector.h"

#include "ball/Tumbix.h"
#include "ball/ZoomLevel.h"
#include "content/HillDatabase.h"
#include "gouge/GougeInput.h"
#include "run/CurrentGameMode.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace squelbo {
namespace {

using engine::Vector3;

// Below this speed the ball would take for ever over the final stretch: the blend is instant.
constexpr float MinSpeedForFinalMomentsBlend = 0.01f;
// In MonsterLove the rig hangs back this far uphill, to show more of what comes.
constexpr float MonsterLoveRigBack = 1.5f;

InGameController::State RunState() {
    const InGameController* run = InGameController::Instance();
    return run == nullptr ? InGameController::State::NotStarted : run->CurrentState();
}

Vector3 Lerp(const Vector3& from, const Vector3& to, float t) { return from + (to - from) * t; }

// Bit for bit, so that a repeat is told from a near one.
bool Identical(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Identical(const Vector3& a, const Vector3& b) { return Identical(a.x, b.x) && Identical(a.y, b.y) && Identical(a.z, b.z); }

// Rays from the camera through screen points, as the camera casts them, for several points of
// one pose: the pose and the lens are read once instead of for every ray.
class ScreenRays {
public:
    explicit ScreenRays(const engine::Camera& camera)
        : _pixels(camera.PixelRect()), _position(camera.GetTransform().Position()),
          _rotation(camera.GetTransform().Rotation()), _camera(camera) {
        const float aspect = _pixels.width > 0 && _pixels.height > 0 ? _pixels.width / _pixels.height : 1.0f;
        _halfHeight = engine::TanDeg(camera.DrawnFieldOfView() * 0.5f);
        _halfWidth = _halfHeight * aspect;
    }

    // Where the ray through the pixel meets the ground, by the plane test: no hit when the
    // ray runs parallel to it or meets it at or behind its start.
    std::optional<Vector3> GroundPoint(float x, float y) const {
        const engine::Ray ray = Through(x, y);
        float enter = 0;
        if (!engine::Plane(Vector3::Up, 0.0f).Raycast(ray, enter)) {
            return std::nullopt;
        }
        return ray.Point(enter);
    }

private:
    engine::Ray Through(float x, float y) const {
        if (_camera.Orthographic) {
            return _camera.ScreenPointToRay(x, y);
        }
        const float ndcX = _pixels.width > 0 ? (x - _pixels.x) / _pixels.width * 2 - 1 : 0;
        const float ndcY = _pixels.height > 0 ? (y - _pixels.y) / _pixels.height * 2 - 1 : 0;
        const Vector3 direction = _rotation * Vector3(ndcX * _halfWidth, ndcY * _halfHeight, 1);
        return {_position + direction * _camera.Near, direction};
    }

    engine::Rect _pixels;
    Vector3 _position;
    engine::Quaternion _rotation;
    const engine::Camera& _camera;
    float _halfHeight = 0;
    float _halfWidth = 0;
};

} // namespace

void CameraDirector::OnCreate() {
    _instance.Register(*this);
    _camera = GetComponent<engine::Camera>();
    if (!_camera) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, "CameraDirector needs a Camera on its object",
                                         GetObject().Name());
    }
    if (GetObject().Parent() == nullptr) {
        engine::Logger::Instance().Write(engine::LogLevel::Error,
                                         "CameraDirector's camera needs a rig above it; it moves the camera alone",
                                         GetObject().Name());
    }
    CheckPresets();
    if (!HillTopCams.empty()) {
        _minZoomDist = HillTopCams.front().Offset.z;
        _maxZoomDist = HillTopCams.back().Offset.z;
    }
    _fingerPrintRange = MaxFingerPrintScale - MinFingerPrintScale;
}

// Bad content is named once, here; the director then keeps its current preset where a list is
// empty, and a groove of the nearest width when the hill-top presets give no zoom range.
void CameraDirector::CheckPresets() {
    const std::string where = "CameraDirector in '" + GetObject().SceneName() + "': ";
    const auto error = [this](const std::string& message) {
        engine::Logger::Instance().Write(engine::LogLevel::Error, message, GetObject().Name());
    };
    const std::pair<const std::vector<CameraFollow>*, const char*> lists[] = {
        {&HillTopCams, "_HillTopCams"},       {&HorizonCams, "_HorizonCams"},         {&FinalMomentsCams, "_FinalMomentsCams"},
        {&FlyingSideCams, "_FlyingSideCams"}, {&ShowResultsCams, "_ShowResultsCams"},
    };
    for (const auto& [list, field] : lists) {
        if (list->empty()) {
            error(where + field + " has no preset; the camera keeps its current one there");
        }
    }
    if (HillTopCams.size() < 2 || HillTopCams.front().Offset.z == HillTopCams.back().Offset.z) {
        error(where + "_HillTopCams needs two presets at different offset z to set the groove width; it keeps the nearest");
    }
}

void CameraDirector::OnStart() {
    _stateChanged = InGameController::StateChanged.SubscribeScoped(
        [this](InGameController::State state) { OnStateChanged(state); });
    _zoomLevelChanged = ZoomLevel::NewZoomLevelEvent.SubscribeScoped(
        [this](int level, bool zoomOut) { OnZoomLevelChanged(level, zoomOut); });
    SetCamera(nullptr, 0);
}

void CameraDirector::OnDestroy() {
    _stateChanged.Disconnect();
    _zoomLevelChanged.Disconnect();
    _instance.Clear(*this);
}

void CameraDirector::OnStateChanged(InGameController::State state) {
    switch (state) {
    case InGameController::State::NotStarted:
    case InGameController::State::Loading: SetCamera(nullptr, 0); break;
    case InGameController::State::ResettingForRun: ResetForRun(); break;
    case InGameController::State::RollingApproach:
        _fixPosition = false;
        UseList(HorizonCams, HorizonTransitionTime);
        break;
    case InGameController::State::RollingFinalMoments:
        // The rig follows the ball over half the final stretch, then stays for the boss.
        _fixPosition = true;
        UseList(FinalMomentsCams, FinalMomentsTransitionTime());
        break;
    case InGameController::State::Flying:
        _fixPosition = false;
        UseList(FlyingSideCams, 0);
        break;
    case InGameController::State::Landed: UseList(ShowResultsCams, ResultsTransitionTime); break;
    case InGameController::State::ConsumedByAvalanche: _fixPosition = true; break;
    default: break;
    }
}

void CameraDirector::OnZoomLevelChanged(int level, bool /*zoomOut*/) {
    _zoomLevel = level;
    TransitionToNewCamera(ZoomLevelTransitionTime);
}

float CameraDirector::FinalMomentsTransitionTime() const {
    const Tumbix* ball = Tumbix::Instance();
    const HillDatabase* hills = HillDatabase::Instance();
    if (ball == nullptr || hills == nullptr || ball->Speed() <= MinSpeedForFinalMomentsBlend) {
        return 0;
    }
    return hills->FinalMomentsDistance * 0.5f / ball->Speed();
}

void CameraDirector::ResetScreenEdges() {
    _screenTopWorldPos = StartScreenTop;
    _screenBottomWorldPos = StartScreenBottom;
    _screenLeftWorldPos = StartScreenLeft;
    _screenRightWorldPos = StartScreenRight;
}

void CameraDirector::ResetForRun() {
    ResetScreenEdges();
    GougeInput::ResetCameraForRun();
    _zoomLevel = ZoomLevelOfBall();
    _fixPosition = false;
    UseList(HillTopCams, 0);
}

// The first level whose radius the ball is below, or the top one; the nearest without zoom levels.
int CameraDirector::ZoomLevelOfBall() {
    const ZoomLevel* zoom = ZoomLevel::Instance();
    const Tumbix* ball = Tumbix::Instance();
    if (zoom == nullptr || ball == nullptr) {
        return 0;
    }
    const std::vector<float>& radii = zoom->MaxRadiusPerZoom;
    const auto above = std::find_if(radii.begin(), radii.end(), [ball](float radius) { return ball->RadiusMeters() < radius; });
    return static_cast<int>(above - radii.begin());
}

void CameraDirector::UseList(const std::vector<CameraFollow>& list, float time) {
    _currentCameras = &list;
    TransitionToNewCamera(time);
}

void CameraDirector::TransitionToNewCamera(float time) {
    if (_currentCameras == nullptr || _currentCameras->empty()) {
        return;
    }
    const std::size_t last = _currentCameras->size() - 1;
    SetCamera(&(*_currentCameras)[std::min(static_cast<std::size_t>(std::max(_zoomLevel, 0)), last)], time);
}

void CameraDirector::SetCamera(const CameraFollow* preset, float time) {
    if (preset == nullptr) {
        _currentCamera.reset();
        if (_camera) {
            _camera->SetEnabled(false);
        }
        return;
    }
    // A new blend starts from the preset that was the target, not from the pose in between.
    _lastCamera = _currentCamera ? *_currentCamera : *preset;
    _currentCamera = *preset;
    _lerpStartTime = TimeNow();
    _lerpFinishTime = _lerpStartTime + time;
    if (_camera) {
        _camera->SetEnabled(true);
    }
    DoUpdate();
}

void CameraDirector::DoUpdate() {
    if (!_currentCamera) {
        return;
    }
    Vector3 rotation = _currentCamera->Rotation;
    Vector3 offset = _currentCamera->Offset;
    float fov = _currentCamera->FOV;
    const float now = TimeNow();
    // A blend of no length is over at once, even for a step whose clock lags the frame's.
    const bool inTransition = now < _lerpFinishTime && _lerpFinishTime > _lerpStartTime;
    if (inTransition) {
        const float remaining = 1 - (now - _lerpStartTime) / (_lerpFinishTime - _lerpStartTime);
        const float eased = engine::Clamp01(1 - remaining * remaining * remaining * remaining);
        rotation = Lerp(_lastCamera.Rotation, rotation, eased);
        offset = Lerp(_lastCamera.Offset, offset, eased);
        fov = engine::LerpUnclamped(_lastCamera.FOV, fov, eased);
    }
    UpdateShake();
    offset += _shake;
    SetValues(offset, rotation, fov, inTransition);
}

void CameraDirector::StartShake() {
    _shakeDuration = ShakeDurationDefault;
    _shakeTimer = ShakeDurationDefault;
    _shakeMagnitude = ShakeMagnitudeDefault;
}

// The shake fades linearly to nothing over its duration.
void CameraDirector::UpdateShake() {
    if (_shakeTimer <= 0) {
        return;
    }
    _shakeTimer = std::max(_shakeTimer - engine::Time::DeltaTime(), 0.0f);
    _shake = engine::Random::InsideUnitSphere() * (_shakeTimer / _shakeDuration * _shakeMagnitude);
}

// Work out again only what could have changed: inputs that repeat take a change number, so
// the next repeat on a rig and camera nothing has moved since is left as it stands. Inputs
// that change at every step (a rolling ball) take none, which would make later moves re-stamp.
void CameraDirector::SetValues(Vector3 offset, Vector3 rotation, float fov, bool inTransition) {
    engine::Transform& rig = Rig();
    PoseInputs pose{.moveRig = inTransition || !_fixPosition, .offset = offset, .rotation = rotation, .fov = fov};
    if (pose.moveRig) {
        pose.rigPosition = RigTarget();
    }
    const bool repeated = pose == _pose;
    if (repeated && _poseSetAt != 0 && rig.ChangeStamp() <= _poseSetAt && GetTransform().ChangeStamp() <= _poseSetAt) {
        if (_camera) {
            _camera->FieldOfView = fov;
        }
        return;
    }
    if (pose.moveRig) {
        rig.SetPosition(pose.rigPosition);
        GetTransform().SetLocalPosition(offset);
    }
    rig.SetRotation(RigRotation(rotation));
    if (_camera) {
        _camera->FieldOfView = fov;
    }
    // Hill-top presets whose first and last share a z give no zoom range: the nearest width.
    _zoomRatio = _maxZoomDist == _minZoomDist ? 0.0f
                                              : engine::Clamp01((offset.z - _minZoomDist) / (_maxZoomDist - _minZoomDist));
    _fixedBillboardRotation = engine::Quaternion::LookRotation(GetTransform().Position() - rig.Position(), Vector3::Up);
    _pose = pose;
    _poseSetAt = repeated ? engine::Transform::ObserveChanges() : 0;
}

// The angles hold still for most of a run, while the rig follows the ball.
const engine::Quaternion& CameraDirector::RigRotation(const Vector3& angles) {
    if (!_rigRotationKnown || !Identical(angles, _rigAngles)) {
        _rigAngles = angles;
        _rigRotation = engine::Quaternion::Euler(angles);
        _rigRotationKnown = true;
    }
    return _rigRotation;
}

Vector3 CameraDirector::RigTarget() const {
    const Vector3 target = GougeInput::CameraTarget();
    // After its flight the ball sinks on into the ground; the camera stays above the ground,
    // where there is scenery to see.
    float height = std::max(target.y, 0.0f);
    const Tumbix* ball = Tumbix::Instance();
    if (_currentCamera->MaintainHeight && ball != nullptr) {
        height = ball->RadiusMeters();
    }
    const float back = CurrentGameMode::Type() == GameModeType::MonsterLove ? MonsterLoveRigBack : 0.0f;
    return {target.x, height, target.z - back};
}

void CameraDirector::OnLateFrame() {
    if (RunState() <= InGameController::State::ResettingForRun) {
        return;
    }
    UpdateScreenEdges();
}

// A ray that misses the ground (the camera looks above the horizon) keeps the last value. The
// same lens on a camera nothing has moved since, with the edges as they were left, measures the
// same, so it is measured again only when one of those changed.
void CameraDirector::UpdateScreenEdges() {
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    const LensInputs lens{engine::Screen::Width(), engine::Screen::Height(), camera->Viewport, camera->Orthographic,
                          camera->OrthographicSize, camera->FieldOfView, camera->FitAspect, camera->Near};
    const std::uint64_t stamp = camera->GetTransform().ChangeStamp();
    const bool settled = lens == _lens && stamp == _edgesStampSeen && EdgesAsMeasured();
    if (settled && _edgesMeasuredAt != 0 && stamp <= _edgesMeasuredAt) {
        return;
    }
    MeasureScreenEdges(*camera, lens);
    _lens = lens;
    _edgesStampSeen = camera->GetTransform().ChangeStamp();
    _measuredEdges = {_screenTopWorldPos, _screenBottomWorldPos, _screenLeftWorldPos, _screenRightWorldPos};
    _edgesMeasuredAt = settled ? engine::Transform::ObserveChanges() : 0;
}

bool CameraDirector::EdgesAsMeasured() const {
    const std::array<float, 4> now{_screenTopWorldPos, _screenBottomWorldPos, _screenLeftWorldPos, _screenRightWorldPos};
    return std::bit_cast<std::array<std::uint32_t, 4>>(now) == std::bit_cast<std::array<std::uint32_t, 4>>(_measuredEdges);
}

void CameraDirector::MeasureScreenEdges(const engine::Camera& camera, const LensInputs& lens) {
    const ScreenRays rays(camera);
    const int width = lens.screenWidth;
    const int height = lens.screenHeight;
    if (const auto top = rays.GroundPoint(0, static_cast<float>(height))) {
        _screenTopWorldPos = top->z;
    }
    if (const auto bottom = rays.GroundPoint(0, 0)) {
        _screenBottomWorldPos = bottom->z;
    }
    // Half a screen beyond the left edge, and the mirror of that about the rig.
    if (const auto left = rays.GroundPoint(static_cast<float>(-(width / 2)), static_cast<float>(height / 2))) {
        _screenLeftWorldPos = left->x;
        _screenRightWorldPos = 2 * Rig().Position().x - _screenLeftWorldPos;
    }
}

bool CameraDirector::PoseInputs::operator==(const PoseInputs& other) const {
    return moveRig == other.moveRig && Identical(rigPosition, other.rigPosition) && Identical(offset, other.offset) &&
           Identical(rotation, other.rotation) && Identical(fov, other.fov);
}

bool CameraDirector::LensInputs::operator==(const LensInputs& other) const {
    return screenWidth == other.screenWidth && screenHeight == other.screenHeight &&
           std::bit_cast<std::array<std::uint32_t, 4>>(viewport) == std::bit_cast<std::array<std::uint32_t, 4>>(other.viewport) &&
           orthographic == other.orthographic && Identical(orthographicSize, other.orthographicSize) &&
           Identical(fieldOfView, other.fieldOfView) && Identical(fitAspect, other.fitAspect) && Identical(nearPlane, other.nearPlane);
}

engine::Transform& CameraDirector::Rig() const {
    engine::Object* parent = GetObject().Parent();
    return parent == nullptr ? GetTransform() : parent->GetTransform();
}

} // namespace squelbo
