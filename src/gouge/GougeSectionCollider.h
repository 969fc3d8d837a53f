#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {
class CapsuleCollider;
}

namespace squelbo {

class GougeSpline;

// One trigger capsule along a gouge, on its own child object, linked to its neighbours so the
// ball can tell a step onto the next capsule from a new catch. The ball entering it is handed
// the gouge.
class GougeSectionCollider final : public engine::Component {
public:
    // Adds the trigger capsule along local z, half the finger-print scale wide for good.
    void Initialise();
    void SetEndPoints(engine::Vector3 startPoint, engine::Vector3 endPoint, int startSample, int endSample);
    // At the middle of its ends, looking at the end, its length the distance between them.
    void OrientateAndSize();
    // True for this capsule and its two neighbours.
    bool Touches(const GougeSectionCollider* section) const;

    float Length() const;
    // Stores a little more than asked, so neighbouring capsules overlap.
    void SetLength(float length);
    float Radius() const;

    void OnTriggerEnter(engine::Collider& other) override;

    std::shared_ptr<GougeSpline> Spline;
    int StartSample = 0;
    int EndSample = 0;
    engine::Ref<GougeSectionCollider> Previous;
    engine::Ref<GougeSectionCollider> Next;
    engine::Vector3 EndPos;
    engine::Vector3 StartPos;

    template <engine::FieldListOf<GougeSectionCollider> F>
    static void Describe(F&) {}

private:
    static constexpr float LengthOverlap = 0.05f;

    engine::Ref<engine::CapsuleCollider> _capsule;
};

} // namespace squelbo
