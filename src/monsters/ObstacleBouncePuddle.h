#pragma once

#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"
#include "engine/math/Vector3.h"

namespace squelbo {

// Slows the ball on its heading for as long as it is still crossing the puddle.
class ObstacleBouncePuddle final : public ObstacleBounceBehaviour {
public:
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& ball) override;

    // Content (the key keeps its spelling).
    float SpeedMultipler = 0.5f;

    template <engine::FieldListOf<ObstacleBouncePuddle> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SpeedMultipler);
    }

private:
    float _speed = 0;
    engine::Vector3 _direction = engine::Vector3::Forward;
};

} // namespace squelbo
