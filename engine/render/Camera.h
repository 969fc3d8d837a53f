#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Colour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/render/Frustum.h"

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;

enum class CameraClear { Skybox, SolidColour, DepthOnly, Nothing };

// A view of the world: perspective (vertical field of view) or orthographic (half height),
// its place on the screen (normalised viewport) and the layers it draws. Screen points are
// pixels with y = 0 at the bottom; their z is the depth along the camera's forward axis.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float Aspect() const;
    // The viewport in pixels of the current screen.
    Rect PixelRect() const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Frustum GetFrustum() const;
    // The lens as drawn: on a screen narrower than FitAspect both grow taller by the same
    // factor, so the view keeps FitAspect's width.
    float DrawnFieldOfView() const;
    float DrawnOrthographicSize() const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((CullingMask >> layer) & 1u) != 0; }
    // The frustum test of culling, without the layer rule.
    bool InFrustum(const Bounds& box) const { return GetFrustum().Intersects(box); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Also for points off the screen; perspective rays start on the near plane.
    Ray ScreenPointToRay(float x, float y) const;
    // z is the distance along forward from the camera (0 on an orthographic camera gives the
    // point in the camera's own plane).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // Cameras drawn right after this one, over its image, front first.
    // Does nothing when the camera is already in the stack.
    void InsertOverlayFront(Camera& overlay);
    void RemoveOverlay(Camera& overlay);

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera (in creation order) on an active object with the main flag.
    static Camera* Main();
    // Marked as a main camera in content; Main() is the first enabled one.
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }
    // The first enabled camera (in creation order) whose mask holds the layer.
    static Camera* ForLayer(int layer);
    // Enabled cameras on active objects, by depth (creation order among equals). The list is
    // kept and refreshed by each call, so that a frame's call does not allocate.
    static const std::vector<Camera*>& AllCameras();

    bool Orthographic = false;
    float OrthographicSize = 5;
    float FieldOfView = 60; // vertical, degrees
    // 0 or less: the height alone decides what shows. Otherwise the aspect whose width stays in
    // view when the screen is narrower, so what a wide screen shows at the sides is never cut.
    float FitAspect = 0;
    float Near = 0.3f;
    float Far = 1000;
    std::uint32_t CullingMask = 0xffffffffu;
    float Depth = 0;
    CameraClear ClearMode = CameraClear::Skybox;
    Colour BackgroundColour{0.19f, 0.3f, 0.47f, 0};
    Rect Viewport{0, 0, 1, 1};
    std::vector<Ref<Camera>> Overlays;

    template <engine::FieldListOf<Camera> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Orthographic);
        ENGINE_FIELD(fields, OrthographicSize);
        ENGINE_FIELD(fields, FieldOfView);
        ENGINE_FIELD(fields, FitAspect);
        ENGINE_FIELD(fields, Near);
        ENGINE_FIELD(fields, Far);
        ENGINE_FIELD(fields, CullingMask);
        ENGINE_FIELD(fields, Depth);
        ENGINE_FIELD(fields, ClearMode);
        ENGINE_FIELD(fields, BackgroundColour);
        ENGINE_FIELD(fields, Viewport);
        ENGINE_FIELD(fields, _main);
        ENGINE_FIELD(fields, Overlays);
    }

private:
    // The point at normalised device x, y (-1..1) and view depth z, in view space.
    Vector3 ViewPointAt(float ndcX, float ndcY, float z) const;
    // How much taller than its lens the view is drawn, at least 1.
    float HeightStretch() const;
    void Unregister();

    bool _main = false;

private:
    std::uint64_t _sequence;
    bool _registered = false;
};

} // namespace engine
