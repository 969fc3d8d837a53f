#pragma once

#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"

namespace squelbo {

// Knocks the ball off at a random angle: the ball is first swung round the monster, then
// knocked away from it.
class ObstacleBounceSkarvo final : public ObstacleBounceBehaviour {
public:
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& /*ball*/) override { return true; }

    // Content: the whole spread of the swing, in degrees, centred on no swing.
    float MaxAngleDeviation = 180;

    template <engine::FieldListOf<ObstacleBounceSkarvo> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MaxAngleDeviation);
    }
};

} // namespace squelbo
