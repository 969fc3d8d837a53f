#pragma once

#include "monsters/ObstacleMovement.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Wanders in all eight headings, turning one step either way now and then, and optionally on a
// leash round where it was spawned.
class ObstacleMovement8Directions final : public ObstacleMovement {
public:
    void UpdateRegularMovement() override;
    // Every spawn moves the leash's centre.
    void SetStartPosition(const engine::Vector3& position) override { _leashCentre = position; }

    float SpeedMPS = 0;
    float TimeInOneDirectionMin = 0;
    float TimeInOneDirectionMax = 0;
    bool CanChangeDirection = false;
    Heading StartDirection = Heading::North;
    bool RandomStartDirection = true;
    // No leash at 0 or below.
    float MaximumRadius = -1;

    template <engine::FieldListOf<ObstacleMovement8Directions> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SpeedMPS);
        ENGINE_FIELD(fields, TimeInOneDirectionMin);
        ENGINE_FIELD(fields, TimeInOneDirectionMax);
        ENGINE_FIELD(fields, CanChangeDirection);
        ENGINE_FIELD(fields, StartDirection);
        ENGINE_FIELD(fields, RandomStartDirection);
        ENGINE_FIELD(fields, MaximumRadius);
    }

protected:
    void StartMovement() override;

private:
    void ChangeDirection();
    void TurnAround();

    float _nextDirectionChangeTime = 0;
    engine::Vector3 _vectorDirection = engine::Vector3::Zero;
    engine::Vector3 _leashCentre = engine::Vector3::Zero;
    float _maxRadiusSq = 0;
};

} // namespace squelbo
