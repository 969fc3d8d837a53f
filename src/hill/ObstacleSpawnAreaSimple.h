#pragma once

#include "content/CastId.h"
#include "hill/ObstacleSpawnArea.h"

namespace squelbo {

// One given cast, spawned once a run at the area's own position.
class ObstacleSpawnAreaSimple final : public ObstacleSpawnArea {
public:
    void Initialise() override;
    void ResetForRun() override;
    void UpdateSpawning() override;
    void TriggerRange(float start, float end) override;

    bool Spawned() const { return _spawned; }

    CastId Cast;

    template <engine::FieldListOf<ObstacleSpawnAreaSimple> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Cast);
    }

private:
    void Trigger();
    float Z() const;

    bool _spawned = false;
    // A mould the database does not know can never spawn; said once, at Initialise.
    bool _castUnknown = false;
};

} // namespace squelbo
