/*
 * Runs a small state machine: SwitchToCamera snaps, starts a timed move or starts a wait, and
 * OnFrame advances the move or wait until the state returns to Idle. Requests made during a move
 * or wait do not interrupt it; they replace the one queued preset, so the last request wins.
 * OnCreate must run first, since it finds the directed camera and subscribes to the world map's
 * state.
 */
#pragma once

#include "camera/FrontendCameraVO.h"
#include "frontend/FrontendWorldController.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <optional>
#include <vector>

namespace squelbo {

// The world map's one camera: it follows the map's state from preset to preset, at once or by an
// eased move of position and orthographic size, and announces every arrival.
class FrontendCameraDirector final : public engine::Component {
public:
    enum class FECameraState { Disabled = 0, Idle = 1, Animating = 2, Waiting = 3 };

    static FrontendCameraDirector* Instance() { return _instance.Get(); }

    // Raised by Snap and CompleteMove after the arriving preset has become current, so a listener
    // may call SwitchToCamera from inside it.
    static inline engine::Event<const FrontendCameraVO&> CameraReadyEvent;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void SwitchToCamera(CameraNames::Frontend name);
    void SwitchToCamera(const FrontendCameraVO& preset);
    // Does not look at the current state: it overwrites the queued preset and restarts the clock,
    // even during a move.
    void WaitThenSwitch(const FrontendCameraVO& preset, float waitTime);
    // Drops the queued preset and stops a move where it stands; the current preset stays the one
    // the move left.
    void SetCameraIdle();

    FECameraState CurrentState() const { return _currentState; }
    engine::Camera* DirectedCamera() const { return _directedCamera.Get(); }

    std::vector<FrontendCameraVO> Cameras;

    template <engine::FieldListOf<FrontendCameraDirector> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Cameras);
    }

private:
    void TakeMachineCamera(FrontendCameraVO& preset) const;
    void DisablePresetCameras();
    void OnWorldMapStateChange(FrontendWorldController::State state);
    void EnableDirectedCamera(bool enabled);
    void StartMove(const FrontendCameraVO& preset);
    void Snap(const FrontendCameraVO& preset);
    void UpdateWaiting();
    void UpdateMove();
    void CompleteMove();

    FECameraState _currentState = FECameraState::Disabled;
    std::optional<FrontendCameraVO> _currentCameraVO;
    std::optional<FrontendCameraVO> _targetCameraVO;
    std::optional<FrontendCameraVO> _queuedCameraVO;
    // The preset that was current before the latest switch; CompleteMove goes back to it after an
    // arrival with a HoldTime above 0.
    std::optional<FrontendCameraVO> _previousCameraVO;
    engine::Ref<engine::Camera> _currentCameraComponent;
    engine::Ref<engine::Camera> _targetCameraComponent;
    engine::Ref<engine::Camera> _directedCamera;
    // Absolute times, unlike the wait, which sums frame deltas. With start 10 and finish 12, at 11
    // the eased fraction is 1 - 0.5^4 = 0.9375.
    float _lerpFinishTime = 0;
    float _lerpStartTime = 0;
    float _waitTime = 0;
    float _elapsedTime = 0;
    // The subscribed lambda captures this, so OnDestroy empties the connection before the
    // component goes.
    engine::ScopedConnection _worldMapStateChanged;

    static inline engine::InstanceSlot<FrontendCameraDirector> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "Second instance of FrontendCameraDirector "}};
};

} // namespace squelbo
