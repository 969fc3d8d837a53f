#include "camera/FrontendCameraDirector.h"

#include "quib/QuibController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace squelbo {
namespace {

using WorldMapState = FrontendWorldController::State;

// A preset's camera sits on its object or below it; presets are disabled and may be inactive.
engine::Camera* CameraOf(const FrontendCameraVO& preset) {
    const engine::Object* object = preset.CameraObject.Get();
    return object == nullptr ? nullptr : object->GetComponentInChildren<engine::Camera>(true);
}

// The same ease-out as the run's camera: fast away from the old preset, settling on the new one.
float EaseOut(float startTime, float finishTime, float now) {
    const float u = 1 - (now - startTime) / (finishTime - startTime);
    return engine::Clamp01(1 - u * u * u * u);
}

void LogRigError(const engine::Object& rig, std::string_view message) {
    engine::Logger::Instance().Write(engine::LogLevel::Error, message, rig.Name());
}

} // namespace

void FrontendCameraDirector::OnCreate() {
    _instance.Register(*this);
    for (FrontendCameraVO& preset : Cameras) {
        if (!preset.CameraObject) {
            TakeMachineCamera(preset);
        }
    }
    _directedCamera = engine::Ref<engine::Camera>(GetObject().GetComponentInChildren<engine::Camera>(true));
    if (!_directedCamera) {
        LogRigError(GetObject(), "FECameraDirector found no camera component on the rig or its children");
    }
    DisablePresetCameras();
    _currentState = FECameraState::Idle;
    // Subscribed here, not at start: the world map raises Loading from its own creation, which
    // follows the rig's in the scene.
    _worldMapStateChanged = FrontendWorldController::StateChangeEvent.SubscribeScoped(
        [this](FrontendWorldController::State state) { OnWorldMapStateChange(state); });
}

// The machine's view lives in the machine's scene, so the world map cannot name it in content.
void FrontendCameraDirector::TakeMachineCamera(FrontendCameraVO& preset) const {
    if (preset.CameraName != CameraNames::Frontend::Quib) {
        LogRigError(GetObject(), "FECameraDirector has a camera without a VO that isn't Quib");
        return;
    }
    const QuibController* machine = QuibController::Instance();
    if (machine == nullptr) {
        LogRigError(GetObject(),
                    "FECameraDirector's Quib preset has no camera object and no QuibController is loaded to give one");
        return;
    }
    if (!machine->CameraObject) {
        LogRigError(GetObject(),
                    "FECameraDirector's Quib preset takes the QuibController's _CameraObject, which is not set");
        return;
    }
    preset.CameraObject = machine->CameraObject;
}

// Only the directed camera draws; the presets are poses to copy.
void FrontendCameraDirector::DisablePresetCameras() {
    const engine::Camera* directed = _directedCamera.Get();
    for (const FrontendCameraVO& preset : Cameras) {
        const engine::Object* object = preset.CameraObject.Get();
        if (object == nullptr) {
            continue;
        }
        for (engine::Camera* camera : object->GetComponentsInChildren<engine::Camera>(true)) {
            if (camera != directed) {
                camera->SetEnabled(false);
            }
        }
    }
}

void FrontendCameraDirector::OnFrame() {
    switch (_currentState) {
    case FECameraState::Waiting: UpdateWaiting(); break;
    case FECameraState::Animating: UpdateMove(); break;
    case FECameraState::Disabled:
    case FECameraState::Idle: break;
    }
}

void FrontendCameraDirector::OnDestroy() {
    _worldMapStateChanged = {};
    _instance.Clear(*this);
}

void FrontendCameraDirector::OnWorldMapStateChange(FrontendWorldController::State state) {
    if (state == WorldMapState::Loading) {
        EnableDirectedCamera(false);
        return;
    }
    EnableDirectedCamera(true);
    switch (state) {
    case WorldMapState::HillSelection: SwitchToCamera(CameraNames::Frontend::HillSide); break;
    case WorldMapState::Quib: SwitchToCamera(CameraNames::Frontend::Quib); break;
    case WorldMapState::BuyingHillItem: SwitchToCamera(CameraNames::Frontend::HillSideBuyItem); break;
    case WorldMapState::Story: SwitchToCamera(CameraNames::Frontend::Story); break;
    default: break;
    }
}

void FrontendCameraDirector::EnableDirectedCamera(bool enabled) {
    if (engine::Camera* camera = _directedCamera.Get()) {
        camera->SetEnabled(enabled);
    }
}

void FrontendCameraDirector::SwitchToCamera(CameraNames::Frontend name) {
    const auto named = [name](const FrontendCameraVO& candidate) { return candidate.CameraName == name; };
    const auto preset = std::find_if(Cameras.begin(), Cameras.end(), named);
    if (preset != Cameras.end()) {
        SwitchToCamera(*preset);
    }
}

void FrontendCameraDirector::SwitchToCamera(const FrontendCameraVO& preset) {
    if (!preset.CameraObject) {
        return;
    }
    if (_currentState == FECameraState::Animating || _currentState == FECameraState::Waiting) {
        _queuedCameraVO = preset;
        return;
    }
    if (preset.Delay > 0) {
        WaitThenSwitch(preset, preset.Delay);
        return;
    }
    _targetCameraComponent = engine::Ref<engine::Camera>(CameraOf(preset));
    _previousCameraVO = _currentCameraVO;
    // A move needs a pose to start from; the first switch, or one whose old preset has gone, snaps.
    if (preset.TransitionInTime > 0 && _currentCameraVO && _currentCameraVO->CameraObject) {
        StartMove(preset);
        return;
    }
    Snap(preset);
}

void FrontendCameraDirector::WaitThenSwitch(const FrontendCameraVO& preset, float waitTime) {
    _queuedCameraVO = preset;
    _waitTime = waitTime;
    _elapsedTime = 0;
    _currentState = FECameraState::Waiting;
}

void FrontendCameraDirector::SetCameraIdle() {
    _queuedCameraVO.reset();
    _currentState = FECameraState::Idle;
}

void FrontendCameraDirector::StartMove(const FrontendCameraVO& preset) {
    _currentCameraComponent = engine::Ref<engine::Camera>(CameraOf(*_currentCameraVO));
    _lerpStartTime = engine::Time::Now();
    _lerpFinishTime = _lerpStartTime + preset.TransitionInTime;
    _targetCameraVO = preset;
    _currentState = FECameraState::Animating;
}

void FrontendCameraDirector::Snap(const FrontendCameraVO& preset) {
    _currentCameraVO = preset;
    const engine::Camera* target = _targetCameraComponent.Get();
    if (engine::Camera* directed = _directedCamera.Get(); directed != nullptr && target != nullptr) {
        directed->Orthographic = target->Orthographic;
        directed->OrthographicSize = target->OrthographicSize;
        directed->FitAspect = target->FitAspect;
    }
    const engine::Transform& pose = preset.CameraObject->GetTransform();
    engine::Transform& rig = GetTransform();
    rig.SetPosition(pose.Position());
    rig.SetRotation(pose.Rotation());
    // A copy: a listener may switch again, which overwrites the current preset.
    const FrontendCameraVO arrived = preset;
    CameraReadyEvent.Raise(arrived);
}

void FrontendCameraDirector::UpdateWaiting() {
    _elapsedTime += engine::Time::DeltaTime();
    if (_elapsedTime <= _waitTime) {
        return;
    }
    _currentState = FECameraState::Idle;
    std::optional<FrontendCameraVO> next = std::move(_queuedCameraVO);
    _queuedCameraVO.reset();
    if (!next) {
        return;
    }
    // The wait was the delay: the preset must not be delayed again.
    next->Delay = 0;
    SwitchToCamera(*next);
}

// Position and orthographic size only: every preset shares the rig's rotation.
void FrontendCameraDirector::UpdateMove() {
    engine::Camera* directed = _directedCamera.Get();
    const engine::Camera* target = _targetCameraComponent.Get();
    if (directed != nullptr && target != nullptr) {
        directed->Orthographic = target->Orthographic;
    }
    const float now = engine::Time::Now();
    if (now >= _lerpFinishTime) {
        CompleteMove();
        return;
    }
    const float c = EaseOut(_lerpStartTime, _lerpFinishTime, now);
    const engine::Object* from = _currentCameraVO ? _currentCameraVO->CameraObject.Get() : nullptr;
    const engine::Object* to = _targetCameraVO ? _targetCameraVO->CameraObject.Get() : nullptr;
    if (from != nullptr && to != nullptr) {
        const engine::Vector3 start = from->GetTransform().Position();
        GetTransform().SetPosition(start + (to->GetTransform().Position() - start) * c);
    }
    const engine::Camera* current = _currentCameraComponent.Get();
    if (directed != nullptr && current != nullptr && target != nullptr) {
        // The sizes as drawn: a preset that keeps a wider view's width (the shop's) draws taller in
        // a narrow window, and the glide eases between the two views a player sees.
        directed->FitAspect = 0;
        directed->OrthographicSize =
            engine::LerpUnclamped(current->DrawnOrthographicSize(), target->DrawnOrthographicSize(), c);
    }
}

// No final snap: the rig stays at the last eased position, a hair short of the preset's.
void FrontendCameraDirector::CompleteMove() {
    // The preset's fit comes back with the view as last eased: the same size as drawn.
    engine::Camera* directed = _directedCamera.Get();
    if (const engine::Camera* target = _targetCameraComponent.Get(); directed != nullptr && target != nullptr) {
        const float drawn = directed->DrawnOrthographicSize();
        directed->FitAspect = target->FitAspect;
        directed->OrthographicSize *= drawn / directed->DrawnOrthographicSize();
    }
    _currentCameraVO = _targetCameraVO;
    _currentState = FECameraState::Idle;
    if (!_currentCameraVO) {
        return;
    }
    const FrontendCameraVO arrived = *_currentCameraVO;
    CameraReadyEvent.Raise(arrived);
    // A listener that switched in the raise has already moved on.
    if (_currentState != FECameraState::Idle) {
        return;
    }
    if (arrived.HoldTime > 0 && _previousCameraVO) {
        WaitThenSwitch(*_previousCameraVO, arrived.HoldTime);
        return;
    }
    if (_queuedCameraVO) {
        const FrontendCameraVO next = *_queuedCameraVO;
        _queuedCameraVO.reset();
        SwitchToCamera(next);
    }
}

} // namespace squelbo
