#pragma once

#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"

#include <limits>

namespace squelbo {

// Swallows the ball into its middle and drops it out behind, straight down the hill; it takes
// no new ball for a while after.
class ObstacleBouncePoopie final : public ObstacleBounceBehaviour {
public:
    static constexpr float PoopGap = 2;
    static constexpr float DefaultSuckSpeed = 10;

    void OnCreate() override;
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& ball) override;

    // Content; these two keys have no leading underscore.
    float SuckSpeed = DefaultSuckSpeed;
    float PoopSpeed = 10;

    template <engine::FieldListOf<ObstacleBouncePoopie> F>
    static void Describe(F& fields) {
        ENGINE_FIELD_AS_IS(fields, SuckSpeed);
        ENGINE_FIELD_AS_IS(fields, PoopSpeed);
    }

private:
    bool Suck(Tumbix& ball) const;

    bool _skipped = true;
    // Long ago, so a hit in the game's first seconds is not taken for one just after a poop.
    float _lastPoopTime = -std::numeric_limits<float>::infinity();
};

} // namespace squelbo
