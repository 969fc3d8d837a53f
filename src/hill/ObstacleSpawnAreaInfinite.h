#pragma once

#include "hill/ObstacleSpawnArea.h"
#include "monsters/ObstacleSpawnCriteriaHillOrder.h"

#include "engine/math/Vector3.h"

namespace squelbo {

// Single monsters at random spacings, without end or up to a given z.
class ObstacleSpawnAreaInfinite final : public ObstacleSpawnArea {
public:
    static constexpr float EndlessEnd = -1;

    void Initialise() override;
    void ResetForRun() override;
    void UpdateSpawning() override;
    void TriggerRange(float start, float end) override;

    const engine::Vector3& NextTriggerPosition() const { return _nextTriggerPosition; }
    // The most of its monsters standing at once: one per _MinSpread from the spawn line ahead of
    // the ball back to where they leave behind it; 0 when the spread sets no bound.
    int MostStanding() const;
    int NextColourIfCycling() const { return _nextColourIfCycling; }

    ObstacleSpawnCriteriaHillOrder Criteria;
    float Start = 0;
    float End = EndlessEnd;
    float MinSpread = 0;
    float MaxSpread = 0;

    template <engine::FieldListOf<ObstacleSpawnAreaInfinite> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Criteria);
        ENGINE_FIELD(fields, Start);
        ENGINE_FIELD(fields, End);
        ENGINE_FIELD(fields, MinSpread);
        ENGINE_FIELD(fields, MaxSpread);
    }

private:
    // Without a positive spacing every monster would land on the same z and the area never end.
    bool SpreadsAreValid() const { return MaxSpread > 0 && MinSpread >= 0 && MinSpread <= MaxSpread; }
    void SetNextPositionFrom(float z);
    void Trigger();

    int _nextColourIfCycling = 0;
    engine::Vector3 _nextTriggerPosition;
};

} // namespace squelbo
