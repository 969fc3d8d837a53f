#pragma once

#include "content/GameStats.h"

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

#include <string_view>

namespace squelbo {

class Tumbix;

// The statistics of the run being played, cleared at every reset.
class CurrentRunStats final : public engine::Component {
public:
    static CurrentRunStats* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // A squash by the ball (not by the splat finger, not of a power-up); colour -1 for monsters
    // that count no colour.
    void ObstacleSquashed(std::string_view name, int colourIndex, bool withFlame, bool withShrink) {
        _stats.ObstacleSquashed(name, colourIndex, withFlame, withShrink);
    }
    void ObstacleBounced(std::string_view name) { _stats.ObstacleBounced(name); }
    void OnPoweUpCollected() { ++_stats.PowerUpsCollected; }
    const GameStats& Stats() const { return _stats; }

    template <engine::FieldListOf<CurrentRunStats> F>
    static void Describe(F&) {}

private:
    void OnFlying();
    static void OfferReview(const Tumbix& ball);

    GameStats _stats;
    engine::ScopedConnection _stateChanged;

    static inline engine::InstanceSlot<CurrentRunStats> _instance{
        {engine::SecondInstance::Replace, engine::LogLevel::Error, "more than one instance of CurrentRunStats"}};
};

} // namespace squelbo
