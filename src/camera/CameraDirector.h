#pragma once

#include "camera/CameraFollow.h"
#include "run/InGameController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Transform;
}

namespace squelbo {

// The run's camera. It picks a preset by the run's state and the ball's zoom level, eases from
// the last preset to the new one, shakes on hard bounces and, after every frame, works out
// where the screen's edges meet the ground for the spawners, the avalanche and the gouges.
// It sits on the camera, whose parent is the rig that follows the ball.
class CameraDirector final : public engine::Component {
public:
    static CameraDirector* Instance() { return _instance.Get(); }

    // Ground z under the screen's top and bottom edges, and ground x half a screen beyond the
    // left edge and its mirror image about the rig (the spawners want that margin).
    static float ScreenTop() { return _screenTopWorldPos; }
    static float ScreenBottom() { return _screenBottomWorldPos; }
    static float ScreenLeft() { return _screenLeftWorldPos; }
    static float ScreenRight() { return _screenRightWorldPos; }
    static float WorldScreenHeight() { return _screenTopWorldPos - _screenBottomWorldPos; }
    static float WorldScreenWidth() { return _screenRightWorldPos - _screenLeftWorldPos; }
    static float TimeNow() { return engine::Time::Now(); }

    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override { DoUpdate(); }
    void OnLateFrame() override;
    void OnDestroy() override;

    // The preset being blended towards; none while the camera is off.
    const CameraFollow* CurrentCamera() const { return _currentCamera ? &*_currentCamera : nullptr; }
    // The groove's width: from the nearest hill-top preset's to the farthest's.
    float FingerPrintScale() const { return MinFingerPrintScale + _zoomRatio * _fingerPrintRange; }
    // Turns a flat object to face the camera.
    const engine::Quaternion& FixedBillboardRotation() const { return _fixedBillboardRotation; }
    void SetFixedBillboardRotation(const engine::Quaternion& rotation) {
        _fixedBillboardRotation = rotation;
        _poseSetAt = 0; // the next pose works it out again, as it did before
    }

    void StartShake();
    void DoUpdate();
    void OnStateChanged(InGameController::State state);
    void OnZoomLevelChanged(int level, bool zoomOut);

    // The preset lists, each indexed by zoom level; a short list serves higher levels with its last.
    std::vector<CameraFollow> HillTopCams;
    std::vector<CameraFollow> HorizonCams;
    std::vector<CameraFollow> FinalMomentsCams;
    std::vector<CameraFollow> FlyingSideCams;
    std::vector<CameraFollow> ShowResultsCams;
    float HorizonTransitionTime = 0;
    float ZoomLevelTransitionTime = 0;
    float ResultsTransitionTime = 0;
    float ShakeDurationDefault = 0.5f;
    float ShakeMagnitudeDefault = 0.3f;
    float MinFingerPrintScale = 0;
    float MaxFingerPrintScale = 0;

    template <engine::FieldListOf<CameraDirector> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HillTopCams);
        ENGINE_FIELD(fields, HorizonCams);
        ENGINE_FIELD(fields, FinalMomentsCams);
        ENGINE_FIELD(fields, FlyingSideCams);
        ENGINE_FIELD(fields, ShowResultsCams);
        ENGINE_FIELD(fields, HorizonTransitionTime);
        ENGINE_FIELD(fields, ZoomLevelTransitionTime);
        ENGINE_FIELD(fields, ResultsTransitionTime);
        ENGINE_FIELD(fields, ShakeDurationDefault);
        ENGINE_FIELD(fields, ShakeMagnitudeDefault);
        ENGINE_FIELD(fields, MinFingerPrintScale);
        ENGINE_FIELD(fields, MaxFingerPrintScale);
    }

private:
    // What a pose is made from; the same again, on a rig and camera nothing has moved since,
    // leaves everything as it is.
    struct PoseInputs {
        bool moveRig = false;
        engine::Vector3 rigPosition;
        engine::Vector3 offset;
        engine::Vector3 rotation;
        float fov = 0;
        bool operator==(const PoseInputs& other) const;
    };
    // What the screen's edges are measured from, besides the camera's place.
    struct LensInputs {
        int screenWidth = 0;
        int screenHeight = 0;
        engine::Rect viewport;
        bool orthographic = false;
        float orthographicSize = 0;
        float fieldOfView = 0;
        float fitAspect = 0;
        float nearPlane = 0;
        bool operator==(const LensInputs& other) const;
    };

    // Where the edges are taken to be until the first frame of a run has measured them.
    static void ResetScreenEdges();

    void CheckPresets();
    void UseList(const std::vector<CameraFollow>& list, float time);
    void TransitionToNewCamera(float time);
    void SetCamera(const CameraFollow* preset, float time);
    void ResetForRun();
    static int ZoomLevelOfBall();
    void UpdateShake();
    void SetValues(engine::Vector3 offset, engine::Vector3 rotation, float fov, bool inTransition);
    engine::Vector3 RigTarget() const;
    const engine::Quaternion& RigRotation(const engine::Vector3& angles);
    void UpdateScreenEdges();
    bool EdgesAsMeasured() const;
    void MeasureScreenEdges(const engine::Camera& camera, const LensInputs& lens);
    engine::Transform& Rig() const;
    float FinalMomentsTransitionTime() const;

    engine::Ref<engine::Camera> _camera;
    const std::vector<CameraFollow>* _currentCameras = nullptr;
    int _zoomLevel = 0;
    std::optional<CameraFollow> _currentCamera;
    CameraFollow _lastCamera;
    float _lerpFinishTime = 0;
    float _lerpStartTime = 0;
    bool _fixPosition = false;
    engine::Vector3 _shake;
    float _shakeMagnitude = 0;
    float _shakeTimer = 0;
    float _shakeDuration = 0;
    float _minZoomDist = 0;
    float _maxZoomDist = 0;
    float _zoomRatio = 0;
    float _fingerPrintRange = 0;
    engine::Quaternion _fixedBillboardRotation;
    bool _rigRotationKnown = false;
    engine::Vector3 _rigAngles;
    engine::Quaternion _rigRotation;
    PoseInputs _pose;
    std::uint64_t _poseSetAt = 0; // 0: no pose to keep
    LensInputs _lens;
    std::uint64_t _edgesStampSeen = 0;
    std::uint64_t _edgesMeasuredAt = 0; // 0: not settled yet
    std::array<float, 4> _measuredEdges{};
    engine::ScopedConnection _stateChanged;
    engine::ScopedConnection _zoomLevelChanged;

    static constexpr float StartScreenTop = 10;
    static constexpr float StartScreenBottom = -2;
    static constexpr float StartScreenLeft = -6;
    static constexpr float StartScreenRight = 6;

    static inline float _screenTopWorldPos = StartScreenTop;
    static inline float _screenBottomWorldPos = StartScreenBottom;
    static inline float _screenLeftWorldPos = StartScreenLeft;
    static inline float _screenRightWorldPos = StartScreenRight;
    static inline engine::StaticResetFunction _resetScreen{[] { ResetScreenEdges(); }};
    static inline engine::InstanceSlot<CameraDirector> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "Second instance of CameraDirector "}};
};

} // namespace squelbo
