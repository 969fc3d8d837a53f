#pragma once

#include "monsters/ObstacleMovement.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Paces left and right, choosing a side afresh now and then (possibly the same one again).
class ObstacleMovementEastWest final : public ObstacleMovement {
public:
    void UpdateRegularMovement() override;

    float SpeedMPS = 0;
    float TimeInOneDirectionMin = 0;
    float TimeInOneDirectionMax = 0;

    template <engine::FieldListOf<ObstacleMovementEastWest> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SpeedMPS);
        ENGINE_FIELD(fields, TimeInOneDirectionMin);
        ENGINE_FIELD(fields, TimeInOneDirectionMax);
    }

protected:
    void StartMovement() override;

private:
    void ChooseSide();

    float _nextDirectionChangeTime = 0;
    engine::Vector3 _vectorDirection = engine::Vector3::Zero;
};

} // namespace squelbo
