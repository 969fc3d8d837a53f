#pragma once

#include "monsters/ObstacleMovement.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Zig-zags about its start heading: a turn to one side, then back, then a turn either way.
class ObstacleMovement3Directions final : public ObstacleMovement {
public:
    void UpdateRegularMovement() override;
    // The ball knocks it back to facing its start heading.
    void OnBounce() override;

    float SpeedMPS = 0;
    Heading StartDirection = Heading::North;
    float TimeInOneDirectionMin = 0;
    float TimeInOneDirectionMax = 0;

    template <engine::FieldListOf<ObstacleMovement3Directions> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SpeedMPS);
        ENGINE_FIELD(fields, StartDirection);
        ENGINE_FIELD(fields, TimeInOneDirectionMin);
        ENGINE_FIELD(fields, TimeInOneDirectionMax);
    }

protected:
    void StartMovement() override;

private:
    void ChangeDirection();

    float _nextDirectionChangeTime = 0;
    engine::Vector3 _vectorDirection = engine::Vector3::Zero;
    bool _turnedLeft = false;
    bool _turnedRight = false;
};

} // namespace squelbo
