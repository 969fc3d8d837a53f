#pragma once

#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"

namespace squelbo {

// Through the middle of the arch the ball shoots straight down the hill, faster; off either
// side it is knocked away as by any monster. The arch's first contact circle is its middle.
class ObstacleBounceRainbow final : public ObstacleBounceBehaviour {
public:
    static constexpr int MiddleCircle = 0;

    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& /*ball*/) override { return true; }

    bool ThroughMiddle() const { return _throughMiddle; }

    // Content; the key is written "_boostScale".
    float BoostScale = 2;

    template <engine::FieldListOf<ObstacleBounceRainbow> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_KEY(fields, BoostScale, "_boostScale");
    }

private:
    bool _throughMiddle = false;
};

} // namespace squelbo
