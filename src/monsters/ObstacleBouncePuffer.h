#pragma once

#include "monsters/ObstacleBounceArch.h"
#include "monsters/ObstacleBounceBehaviour.h"

#include "engine/content/FieldList.h"

namespace squelbo {

// Throws the ball on along its heading in a high arch, spinning it.
class ObstacleBouncePuffer final : public ObstacleBounceBehaviour {
public:
    static constexpr float SpinRevs = 2;
    static constexpr float DefaultBounceTime = 1;

    // The ball's heading as a unit vector: forward for no heading at all, zero for one too short
    // to tell.
    static engine::Vector3 HeadingOf(const engine::Vector3& direction);

    void OnCreate() override;
    void StartBounce(Tumbix& ball) override;
    bool UpdateBounce(Tumbix& ball) override;

    const ObstacleBounceArch& Arch() const { return _arch; }

    // Content.
    float BounceTime = DefaultBounceTime;
    float BounceDistance = 3;
    float BounceHeight = 3;

    template <engine::FieldListOf<ObstacleBouncePuffer> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, BounceTime);
        ENGINE_FIELD(fields, BounceDistance);
        ENGINE_FIELD(fields, BounceHeight);
    }

private:
    ObstacleBounceArch _arch;
};

} // namespace squelbo
