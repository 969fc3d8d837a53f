/*
 * Turns an object towards the viewer each frame, by a rotation from the camera director or by a
 * look-at.
 */
#include "ui/BillBoard.h"

#include "camera/CameraDirector.h"

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace squelbo {

void BillBoard::OnFrame() {
    engine::Transform& transform = GetTransform();
    if (FixedCameraBillBoard) {
        if (const CameraDirector* director = CameraDirector::Instance()) {
            transform.SetRotation(director->FixedBillboardRotation());
        }
        // Returns even without a director, so the fixed mode does not fall back to the main
        // camera.
        return;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    transform.LookAt(camera->GetTransform().Position(), engine::Vector3::Up);
    if (FaceCameraAlongYAxis) {
        transform.Rotate(engine::Vector3::Right, 90.0f, engine::Space::Local);
    }
}

} // namespace squelbo
