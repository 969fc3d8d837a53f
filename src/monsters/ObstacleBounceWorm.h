#pragma once

#include "monsters/ObstacleBounceArch.h"
#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"

#include <vector>

namespace squelbo {

// Caught while rearing (on the listed frames of its "Default" flip-book animation), the worm
// throws the ball far in a random direction; otherwise it knocks it away as any monster does.
class ObstacleBounceWorm final : public ObstacleBounceBehaviour {
public:
    static constexpr float SpinRevs = 4;
    static constexpr float DefaultBounceTime = 1;

    void OnCreate() override;
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& ball) override;

    bool UsesDefaultBounce() const { return _useDefaultBounce; }
    const ObstacleBounceArch& Arch() const { return _arch; }

    // Content.
    float BounceTime = DefaultBounceTime;
    float BounceDistance = 2;
    float BounceHeight = 5;
    std::vector<int> BigBounceFrames;

    template <engine::FieldListOf<ObstacleBounceWorm> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, BounceTime);
        ENGINE_FIELD(fields, BounceDistance);
        ENGINE_FIELD(fields, BounceHeight);
        ENGINE_FIELD(fields, BigBounceFrames);
    }

private:
    // The frame the "Default" animation shows; -1, said once, when the flip-book has none.
    int DefaultAnimationFrame();
    bool OnBigBounceFrame();

    ObstacleBounceArch _arch;
    bool _useDefaultBounce = true;
    bool _reportedNoDefault = false;
};

} // namespace squelbo
