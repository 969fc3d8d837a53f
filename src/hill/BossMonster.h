#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

namespace engine {
class Object;
}

namespace squelbo {

// The boss at the hill's bottom. So far only what the ball, the bottom and the run controller
// read: no boss is placed in a run yet.
class BossMonster final : public engine::Component {
public:
    static BossMonster* Instance() { return _instance.Get(); }

    static inline engine::Event<> BossHitComplete;

    // Where the ball steers in its final moments; none without a boss.
    static engine::Object* HitTransform();
    // The boss's z when it started walking: the flight starts no earlier.
    static inline float ProgressToStartFlying = 0;

    // True once the death sequence is over, and without a boss.
    static bool FinishedShowingDeathSequence();

    void OnCreate() override { _instance.Register(*this); }
    void OnDestroy() override { _instance.Clear(*this); }

private:
    static inline engine::InstanceSlot<BossMonster> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
