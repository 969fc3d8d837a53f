#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace squelbo {

class GougeSectionCollider;
class GougeSpline;

// Keeps a gouge's trigger capsules up to date while it grows: one fixed capsule per five
// samples and an end capsule from the last of them to the spline's end, all in one chain.
class GougeCollider final : public engine::Component {
public:
    static constexpr int SamplesPerCollider = 5;

    void SetSpline(std::shared_ptr<GougeSpline> spline) { _spline = std::move(spline); }
    const std::shared_ptr<GougeSpline>& Spline() const { return _spline; }

    void OnCreate() override;
    // Also called by the gouge right after the spline is given, for the first end capsule.
    void OnFrame() override;
    // Removes the fixed capsules; the end capsule is disabled too, so the ball cannot catch a
    // groove that is fading away.
    void Die();
    GougeSectionCollider* GetFirstCollider() const { return EndCollider.Get(); }

    std::vector<engine::Ref<GougeSectionCollider>> Colliders;
    engine::Ref<GougeSectionCollider> EndCollider;

    template <engine::FieldListOf<GougeCollider> F>
    static void Describe(F&) {}

private:
    GougeSectionCollider& CreateSection(engine::Vector3 start, engine::Vector3 end, int startSample, int endSample);
    void Link(GougeSectionCollider& section);
    engine::Vector3 SampleWorldPosition(int index) const;

    std::shared_ptr<GougeSpline> _spline;
    int _lastSampleIndexUsed = 0;
    engine::Vector3 _lastSamplePos;
    engine::Vector3 _splineStartLastRendered;
    engine::Vector3 _splineEndLastRendered;
};

} // namespace squelbo
