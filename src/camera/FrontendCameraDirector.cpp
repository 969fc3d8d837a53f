#include "camera/FrontendCameraDirector.h"

namespace squelbo {

void FrontendCameraDirector::OnCreate() { _instance.Register(*this); }

void FrontendCameraDirector::OnFrame() {}

void FrontendCameraDirector::OnDestroy() {
    _worldMapStateChanged = {};
    _instance.Clear(*this);
}

void FrontendCameraDirector::SwitchToCamera(CameraNames::Frontend) {}

void FrontendCameraDirector::SwitchToCamera(const FrontendCameraVO&) {}

void FrontendCameraDirector::WaitThenSwitch(const FrontendCameraVO&, float) {}

void FrontendCameraDirector::SetCameraIdle() {
    _queuedCameraVO.reset();
    _currentState = FECameraState::Idle;
}

void FrontendCameraDirector::OnWorldMapStateChange(FrontendWorldController::State) {}

} // namespace squelbo
