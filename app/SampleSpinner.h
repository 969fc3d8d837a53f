#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"

namespace squelbo {

// Turns its object at a steady rate and reports its lifecycle: the content of the sample
// first scene, which shows the loop running until the game's own boot scene exists.
class SampleSpinner : public engine::Component {
public:
    float DegreesPerSecond = 90;
    float ReportEverySeconds = 5;

    template <engine::FieldListOf<SampleSpinner> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, DegreesPerSecond);
        ENGINE_FIELD(fields, ReportEverySeconds);
    }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void Register();

private:
    engine::Routine Report();
    int _frames = 0;
};

} // namespace squelbo
