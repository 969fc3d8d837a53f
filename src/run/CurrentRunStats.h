#pragma once

#include "content/GameStats.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string>

namespace squelbo {

// The statistics of the run being played, cleared at every reset.
class CurrentRunStats final : public engine::Component {
public:
    static CurrentRunStats* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // A squash by the ball (not by the splat finger, not of a power-up); colour -1 for monsters
    // that count no colour.
    void ObstacleSquashed(const std::string& name, int colourIndex, bool withFlame, bool withShrink);
    void ObstacleBounced(const std::string& name) { _stats.RecordBounce(name); }
    void OnPoweUpCollected() { ++_stats.PowerUpsCollected; }
    const GameStats& Stats() const { return _stats; }

    template <engine::FieldListOf<CurrentRunStats> F>
    static void Describe(F&) {}

private:
    GameStats _stats;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<CurrentRunStats> _instance{{engine::SecondInstance::Replace}};
};

} // namespace squelbo
