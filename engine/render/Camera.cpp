/*
 * Keeps a registry of enabled cameras and turns a camera's lens, viewport and transform into
 * matrices, a frustum and conversions between screen and world. OnEnable and Unregister maintain
 * the shared Live() list, which Main, ForLayer and AllCameras read. The projection side starts at
 * PixelRect: Aspect comes from it, HeightStretch from Aspect, and both ProjectionMatrix and
 * ViewPointAt build on these, so picking agrees with what is drawn. No matrix is cached, so a
 * query reflects the screen size and transform at the time of the call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Live cameras in creation order.
std::vector<Camera*>& Live() {
    static std::vector<Camera*> cameras;
    static StaticResetFunction reset([] { Live().clear(); });
    return cameras;
}

// AllCameras' list, kept for its capacity; every call refreshes it, so it needs no reset.
std::vector<Camera*>& ByDepth() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Counts constructed cameras and is not reset with Live(), so a later camera has a higher number
// than an earlier one.
std::uint64_t& NextSequence() {
    static std::uint64_t next = 0;
    return next;
}

} // namespace

Camera::Camera() : _sequence(++NextSequence()) {}

Camera::~Camera() { Unregister(); }

Rect Camera::PixelRect() const {
    const float width = static_cast<float>(Application::ScreenWidth());
    const float height = static_cast<float>(Application::ScreenHeight());
    return {Viewport.x * width, Viewport.y * height, Viewport.width * width, Viewport.height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty viewport counts as square, which keeps HeightStretch from dividing by zero.
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

float Camera::HeightStretch() const {
    const float aspect = Aspect();
    // With FitAspect 1.778 on a 1.333 screen the stretch is about 1.333: an orthographic size of 5
    // is drawn as 6.67, and its half width 6.67 * 1.333 = 8.89 equals 5 * 1.778.
    return FitAspect > 0 && aspect < FitAspect ? FitAspect / aspect : 1.0f;
}

float Camera::DrawnOrthographicSize() const { return OrthographicSize * HeightStretch(); }

float Camera::DrawnFieldOfView() const {
    const float stretch = HeightStretch();
    if (stretch == 1.0f) {
        return FieldOfView;
    }
    // The stretch applies to the height of the view, which grows with the tangent of the half
    // angle and not with the angle itself: 60 degrees stretched by 1.333 gives about 75.2, not 80.
    return 2 * std::atan(std::tan(FieldOfView * 0.5f * DEG2RAD) * stretch) * RAD2DEG;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    return Matrix4x4::LookAtView(transform.Position(), transform.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    const float halfHeight = DrawnOrthographicSize();
    const float halfWidth = halfHeight * aspect;
    const std::optional<Matrix4x4> projection =
        Orthographic ? Matrix4x4::TryOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, Near, Far)
                     : Matrix4x4::TryPerspective(DrawnFieldOfView(), aspect, Near, Far);
    if (!projection) {
        Logger::Instance().Write(LogLevel::Error, "Camera: degenerate projection, using identity", GetObject().Name());
        return Matrix4x4::Identity();
    }
    return *projection;
}

Frustum Camera::GetFrustum() const { return Frustum::FromViewProjection(ProjectionMatrix() * ViewMatrix()); }

// Undoes the projection by hand, without inverting a matrix. The perspective branch scales the
// tangent directly, which equals the tangent of half DrawnFieldOfView, so the two must change
// together.
Vector3 Camera::ViewPointAt(float ndcX, float ndcY, float z) const {
    const float aspect = Aspect();
    if (Orthographic) {
        const float halfHeight = DrawnOrthographicSize();
        return {ndcX * halfHeight * aspect, ndcY * halfHeight, z};
    }
    const float halfHeight = std::tan(FieldOfView * 0.5f * DEG2RAD) * HeightStretch();
    return {ndcX * halfHeight * aspect * z, ndcY * halfHeight * z, z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1);
    // A point in the camera's plane has no projection; keep the divide finite.
    float w = clip.w;
    if (std::abs(w) < 1e-20f) {
        w = w < 0 ? -1e-20f : 1e-20f;
    }
    const Rect pixels = PixelRect();
    const float x = pixels.x + (clip.x / w + 1) * 0.5f * pixels.width;
    const float y = pixels.y + (clip.y / w + 1) * 0.5f * pixels.height;
    // The depth comes from view space, not from the clip divide, so ScreenToWorldPoint can take
    // the result back; it is negative for a point behind the camera.
    return {x, y, view.z};
}

Ray Camera::ScreenPointToRay(float x, float y) const {
    const Rect pixels = PixelRect();
    // With a viewport starting at pixel 960 and 960 wide, x = 1440 gives 480 / 960 * 2 - 1 = 0,
    // the middle. An empty viewport also gives the middle.
    const float ndcX = pixels.width > 0 ? (x - pixels.x) / pixels.width * 2 - 1 : 0;
    const float ndcY = pixels.height > 0 ? (y - pixels.y) / pixels.height * 2 - 1 : 0;
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 origin = transform.Position() + rotation * ViewPointAt(ndcX, ndcY, Near);
    if (Orthographic) {
        return Ray(origin, rotation * Vector3::Forward);
    }
    // The point at depth 1 under the same pixel, taken as an offset from the camera, gives the
    // direction from the eye through the origin on the near plane.
    return Ray(origin, rotation * ViewPointAt(ndcX, ndcY, 1));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    const float ndcX = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width * 2 - 1 : 0;
    const float ndcY = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height * 2 - 1 : 0;
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * ViewPointAt(ndcX, ndcY, screen.z);
}

void Camera::InsertOverlayFront(Camera& overlay) {
    const Ref<Camera> ref(&overlay);
    if (std::find(Overlays.begin(), Overlays.end(), ref) != Overlays.end()) {
        return;
    }
    Overlays.insert(Overlays.begin(), ref);
}

void Camera::RemoveOverlay(Camera& overlay) {
    const Ref<Camera> ref(&overlay);
    std::erase(Overlays, ref);
}

void Camera::OnEnable() {
    if (_registered) {
        return;
    }
    std::vector<Camera*>& live = Live();
    // Inserting by sequence keeps creation order however often cameras are switched off and on:
    // with 1 and 3 live, enabling 2 puts it between them.
    const auto at = std::upper_bound(live.begin(), live.end(), _sequence,
                                     [](std::uint64_t sequence, const Camera* camera) { return sequence < camera->_sequence; });
    live.insert(at, this);
    _registered = true;
}

void Camera::OnDisable() { Unregister(); }

// Runs from both OnDisable and the destructor, so the flag makes a second call do nothing, and no
// destroyed camera stays in Live().
void Camera::Unregister() {
    if (!_registered) {
        return;
    }
    std::erase(Live(), this);
    _registered = false;
}

Camera* Camera::Main() {
    for (Camera* camera : Live()) {
        if (camera->_main) {
            return camera;
        }
    }
    return nullptr;
}

Camera* Camera::ForLayer(int layer) {
    for (Camera* camera : Live()) {
        if (camera->SeesLayer(layer)) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
    std::vector<Camera*>& cameras = ByDepth();
    // Copying into the kept list leaves Live() in creation order for Main and ForLayer. Callers
    // share the returned list, so the next call rewrites it under anyone still holding the
    // reference.
    cameras = Live();
    InsertionSort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    return cameras;
}

} // namespace engine
