/*
 * Turns the ball's progress into this object's height. The reset fixes the span between the
 * horizon mark and the stand, and during the rolling approach each frame computes the height
 * afresh from that span, so no error builds up and the reset has to come first.
 */
#include "hill/HillBottomRiser.h"

#include "ball/Tumbix.h"
#include "hill/CurrentHill.h"
#include "run/InGameController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"

namespace squelbo {

void HillBottomRiser::ResetForRun(const engine::Transform* bossPosition) {
    SetHeight(StartHeight);
    // Cleared ahead of the early returns, so a run that cannot rise does not inherit the last
    // run's flag.
    _rises = false;
    if (bossPosition == nullptr) {
        return;
    }
    const CurrentHill* hill = CurrentHill::Instance();
    const float horizon = hill != nullptr ? hill->ShowHorizonProgress() : 0.0f;
    _totalHeightToRise = EndHeight - StartHeight;
    _progressToStopRising = bossPosition->Position().z;
    _totalDistanceToRiseOver = _progressToStopRising - horizon;
    // The rise is shared out over that span: none, or one running backwards, would divide by
    // zero or sink the riser.
    if (_totalDistanceToRiseOver <= 0) {
        engine::LogError(engine::Format("HillBottomRiser {0} cannot rise: the boss stands at z {1}, not beyond the "
                                        "horizon mark at {2}",
                                        GetObject().Name(), _progressToStopRising, horizon));
        return;
    }
    _rises = true;
}

void HillBottomRiser::OnFrame() {
    if (!_rises) {
        return;
    }
    const InGameController* run = InGameController::Instance();
    if (run == nullptr || run->CurrentState() != InGameController::State::RollingApproach) {
        return;
    }
    const float toGo = _progressToStopRising - Tumbix::ProgressSafe();
    // Linear in progress: StartHeight at the horizon mark, EndHeight at the stand. With heights -4
    // and 0, horizon 100 and stand 140, a ball at 110 has 30 to go, 1 - 30 / 40 is 0.25, and the
    // height is -3.
    SetHeight(StartHeight + _totalHeightToRise * (1 - toGo / _totalDistanceToRiseOver));
}

void HillBottomRiser::SetHeight(float height) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    position.y = height;
    transform.SetPosition(position);
}

} // namespace squelbo
