/*
 * Works out a screen pixel from side and offsets, converts it through the widget camera and moves
 * the object there. Place runs at start and every late frame, so it remembers its camera, last
 * point and transform stamp to skip work when nothing changed.
 */
#include "engine/widgets/WidgetAnchor.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/widgets/WidgetCamera.h"

namespace engine {
namespace {

// The side's point as fractions of the screen, from the bottom-left corner.
Vector2 SideFraction(WidgetSide side) {
    switch (side) {
    case WidgetSide::BottomLeft: return {0, 0};
    case WidgetSide::Left: return {0, 0.5f};
    case WidgetSide::TopLeft: return {0, 1};
    case WidgetSide::Top: return {0.5f, 1};
    case WidgetSide::TopRight: return {1, 1};
    case WidgetSide::Right: return {1, 0.5f};
    case WidgetSide::BottomRight: return {1, 0};
    case WidgetSide::Bottom: return {0.5f, 0};
    case WidgetSide::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

} // namespace

Vector2 WidgetAnchor::ScreenPoint() const {
    const Vector2 screen{static_cast<float>(Application::ScreenWidth()),
                         static_cast<float>(Application::ScreenHeight())};
    // Right with a relative offset of (-0.1, 0) on a 1000 by 500 screen gives (900, 250); a pixel
    // offset of (-5, 0) makes it (895, 250).
    return Vector2::Scale(SideFraction(Side) + RelativeOffset, screen) + PixelOffset;
}

void WidgetAnchor::Place() {
    Transform& transform = GetTransform();
    const bool moved = !_known || transform.ChangeStamp() > _stamp;
    // Looking the camera up walks the hierarchy, so it is done again only when the answer may differ.
    if (moved || _cameraChanges != WidgetCamera::Changes()) {
        _camera = WidgetCamera::ForObject(GetObject());
        _cameraChanges = WidgetCamera::Changes();
    }
    if (_camera == nullptr) {
        // Recorded without a camera too, so the lookup is repeated only after the transform or the
        // camera count changes.
        _known = true;
        _stamp = Transform::ObserveChanges();
        return;
    }
    const Vector3 point = _camera->ScreenToWidget(ScreenPoint());
    // The point is recomputed on each call because screen size or offsets can change without
    // touching the transform.
    if (!moved && point.x == _placedAt.x && point.y == _placedAt.y) {
        return;
    }
    transform.SetPosition({point.x, point.y, transform.Position().z});
    _placedAt = {point.x, point.y};
    _known = true;
    // Taken after SetPosition, so the anchor's own move is not mistaken for an outside change next
    // time.
    _stamp = Transform::ObserveChanges();
}

} // namespace engine
