#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

#include <string>

namespace squelbo {

// A place on the hill that spawns monsters once the camera's top edge comes near enough: in
// each fixed step while the ball rolls the hill's top part, and at each run reset.
class ObstacleSpawnArea : public engine::Component {
public:
    // Re-arms the area for a run; it may spawn at once.
    virtual void ResetForRun() {}
    // Once the hill's lists are built (an area in both lists is initialised twice).
    virtual void Initialise() {}
    // At most one row or monster per call.
    virtual void UpdateSpawning() = 0;
    // Everything the area would spawn between the two distances down the hill, at once.
    virtual void TriggerRange(float start, float end) = 0;

    void OnFixedStep() override;

    // Spawning happens ahead of this z.
    float CurrentHillDistanceToSpawn() const;
    float LookAhead() const { return _lookAhead; }

    template <engine::FieldListOf<ObstacleSpawnArea> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, _lookAhead);
    }

protected:
    // 0 without a current hill.
    static float HillHalfWidth();
    static bool BeyondHorizon(float progress);
    // The object's name and scene, for error messages.
    std::string NameForLog() const;

private:
    float _lookAhead = 3;
};

} // namespace squelbo
