#pragma once

#include "run/GameStats.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string>

namespace squelbo {

// The statistics of the run being played, cleared at every reset. So far only bounces are fed
// in; squashes arrive with the monsters.
class CurrentRunStats final : public engine::Component {
public:
    static CurrentRunStats* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    void ObstacleBounced(const std::string& name) { _stats.RecordBounce(name); }
    const GameStats& Stats() const { return _stats; }

    template <engine::FieldListOf<CurrentRunStats> F>
    static void Describe(F&) {}

private:
    GameStats _stats;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<CurrentRunStats> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
