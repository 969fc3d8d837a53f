#pragma once

namespace engine {

// The frame clocks. Scaled time sums scaled frame deltas and is constant within a frame; inside
// a fixed step, Now() is the fixed clock and DeltaTime() the step. Accumulated in double.
class Time {
public:
    static float Now() { return static_cast<float>(Current().InFixedStep ? Current().FixedTime : Current().Time); }
    static double NowDouble() { return Current().InFixedStep ? Current().FixedTime : Current().Time; }
    static float DeltaTime() {
        return static_cast<float>(Current().InFixedStep ? Current().FixedDelta : Current().Delta);
    }
    static float FixedDeltaTime() { return static_cast<float>(Current().FixedDelta); }
    static float FixedTime() { return static_cast<float>(Current().FixedTime); }
    static float UnscaledTime() { return static_cast<float>(Current().UnscaledTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(Current().UnscaledDelta); }
    static float TimeScale() { return static_cast<float>(Current().Scale); }
    static void SetTimeScale(float scale) { Current().Scale = scale < 0 ? 0 : scale; }
    static int FrameCount() { return Current().Frame; }
    static bool InFixedStep() { return Current().InFixedStep; }

    struct State {
        double Time = 0;
        double Delta = 0;
        double UnscaledTime = 0;
        double UnscaledDelta = 0;
        double FixedTime = 0;
        double FixedDelta = 0.02;
        double Scale = 1;
        int Frame = 0;
        bool InFixedStep = false;
    };
    static State& Current();
    static void Reset() { Current() = State{}; }
};

} // namespace engine
