#include "gouge/GougeInput.h"

#include "ball/Tumbix.h"

namespace squelbo {

engine::Vector3 GougeInput::CameraTarget() {
    const engine::Vector3 ball = Tumbix::Position();
    return {_cameraBlendedX, ball.y, ball.z};
}

void GougeInput::ResetCameraForRun() {
    _cameraPausedX = 0;
    _cameraBlendedX = 0;
}

void GougeInput::OnFixedStep() {
    _cameraPausedX = CameraEase * Tumbix::Position().x + (1 - CameraEase) * _cameraPausedX;
    _cameraBlendedX = _cameraPausedX;
}

} // namespace squelbo
