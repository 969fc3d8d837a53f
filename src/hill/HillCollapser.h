#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <limits>

namespace squelbo {

// The avalanche behind the ball. So far only its front, which nothing moves yet: no avalanche
// is placed in a run, and one that is stays out of reach until its front is set.
class HillCollapser final : public engine::Component {
public:
    enum class State { WaitingToRoll = 0, Rolling = 1, Stopped = 2, ConsumingTumbix = 3, ConsumedTumbix = 4 };

    static inline engine::Event<State> StateChanged;

    static HillCollapser* Instance() { return _instance.Get(); }

    void OnCreate() override { _instance.Register(*this); }
    void OnDestroy() override { _instance.Clear(*this); }

    State CurrentState() const { return _currentState; }

    // The front at or beyond the ball.
    bool ReachedTumbix() const;

    // Metres down the hill, like the ball's progress.
    float PointOfCollapse = std::numeric_limits<float>::lowest();

private:
    State _currentState = State::WaitingToRoll;

    static inline engine::InstanceSlot<HillCollapser> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
