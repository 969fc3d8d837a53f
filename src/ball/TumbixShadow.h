#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace squelbo {

class Tumbix;

// The ball's shadow on the ground, beside the ball where its template puts it and pushed away
// from the sun as the ball rises. It goes once the ball has been launched.
class TumbixShadow final : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Degrees; the shadow shifts by the ball's height times its tangent.
    float SunAngle = 0;

    template <engine::FieldListOf<TumbixShadow> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, SunAngle);
    }

private:
    // Just above the ground, so that the shadow never sinks into it.
    static constexpr float LiftOffGround = 0.05f;
    static constexpr float MaxSunAngle = 90;
    static constexpr float DefaultSunAngle = 30;

    float _sunAngleTan = 0;
    engine::Vector3 _offset;
    engine::Ref<Tumbix> _tumbix;
};

} // namespace squelbo
