/*
 * Turns its object a little each frame and logs its creation, its end and, through a routine begun
 * at start, its angle at intervals.
 */
#include "app/SampleSpinner.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace squelbo {

void SampleSpinner::Register() {
    engine::Registry::Instance()
        .Component<SampleSpinner>("SampleSpinner");
}

void SampleSpinner::OnCreate() { engine::LogInfo("Sample scene created: " + GetObject().Name()); }

void SampleSpinner::OnStart() {
    // Zero or less turns the reports off.
    if (ReportEverySeconds > 0) {
        StartRoutine(Report());
    }
}

void SampleSpinner::OnFrame() {
    ++_frames;
    // Scaled by the frame's time: at 90 degrees per second, a 0.1 s frame turns 9 degrees.
    GetTransform().Rotate(engine::Vector3::Up, DegreesPerSecond * engine::Time::DeltaTime());
}

void SampleSpinner::OnDestroy() {
    engine::LogInfo(engine::Format("Sample spinner stopped after {0} frames", _frames));
}

engine::Routine SampleSpinner::Report() {
    // Waits first, so nothing is reported at start.
    for (;;) {
        co_await engine::Seconds(ReportEverySeconds);
        engine::LogInfo(engine::Format("Spinner at {0:0} degrees after {1:0.0} s", GetTransform().EulerAngles().y,
                                       engine::Time::Now()));
    }
}

} // namespace squelbo
