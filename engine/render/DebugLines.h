#pragma once

#include "engine/math/Colour.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// Lines drawn for debugging. Only recorded (for tests and tools) while recording is on;
// otherwise a call costs nothing.
class DebugLines {
public:
    struct Segment {
        Vector3 From;
        Vector3 To;
        Colour Tint;
        float Seconds = 0;
        int Frame = 0;
    };

    static void Line(Vector3 from, Vector3 to, Colour colour = Colour::White, float seconds = 0);
    static void SetRecording(bool recording);
    static bool Recording();
    static const std::vector<Segment>& Recorded();
    static void Clear();
};

} // namespace engine
