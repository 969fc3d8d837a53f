#pragma once

#include "run/InGameController.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace squelbo {

// Carries the run's listening point along with the ball, from the start of the roll until the
// run side is reset.
class AudioListenerController final : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnRunState(InGameController::State state);

    engine::ScopedConnection _stateChanged;
};

} // namespace squelbo
