#pragma once

#include "ShippedRun.h"

#include "ball/Tumbix.h"

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace squelbo::bench {

// Draws strokes on the hill of a rolling run with the scripted mouse, aimed at ground points
// through the run's camera.
class GougeStrokes {
public:
    explicit GougeStrokes(RunFromBoot& run) : _run(run) {}

    void MoveTo(float x, float z) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({x, 0, z});
        _run.Input().MouseMove(screen.x, screen.y);
    }
    // Down at `from` metres from the ball, straight down the hill at `x` for `metres`, over
    // `frames` frames; released when asked.
    void Stroke(float x, float from, float metres, int frames, bool release) {
        const float z = Tumbix::Position().z + from;
        MoveTo(x, z);
        _run.Input().Press();
        _run.Harness().RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            MoveTo(x, z + metres * static_cast<float>(i) / static_cast<float>(frames));
            _run.Harness().RunFrames(1);
        }
        if (release) {
            Release();
        }
    }
    void Release() {
        _run.Input().Release();
        _run.Harness().RunFrames(1);
    }

private:
    RunFromBoot& _run;
};

} // namespace squelbo::bench
