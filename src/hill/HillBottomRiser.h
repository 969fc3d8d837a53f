#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace squelbo {

// A piece of the hill's bottom that rises out of the ground over the approach: from its start
// height at the horizon mark to its end height at the boss's stand, in step with the ball.
class HillBottomRiser final : public engine::Component {
public:
    // Back at the start height. Without a stand, or with a stand not beyond the horizon mark
    // (one error), it stays there for the run.
    void ResetForRun(const engine::Transform* bossPosition);
    void OnFrame() override;

    float StartHeight = 0;
    float EndHeight = 0;

    template <engine::FieldListOf<HillBottomRiser> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, StartHeight);
        ENGINE_FIELD(fields, EndHeight);
    }

private:
    void SetHeight(float height);

    float _totalHeightToRise = 0;
    float _progressToStopRising = 0;
    float _totalDistanceToRiseOver = 0;
    bool _rises = false;
};

} // namespace squelbo
