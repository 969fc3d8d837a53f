#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace squelbo {

class GougeCollider;
class GougeRender;
class GougeSectionCollider;
class GougeSpline;

// One groove drawn on the hill: owns its spline, mesh and capsules, and fades out over a second
// once it is told to die.
class Gouge final : public engine::Component {
public:
    static constexpr float TimeToDie = 1;
    // When a dying gouge loses its capsules and lets the ball go.
    static constexpr float TimeToLoseColliders = 0.5f;

    // Builds the spline at the object's position and adds the mesh and capsule components.
    void Initialise(bool newInput);
    void AddPoint(const engine::Vector3& point);
    void Stop() { Finished = true; }
    void Die();
    GougeSectionCollider* GetFirstCollider() const;

    // Runs whether or not the run is paused.
    void OnFrame() override;

    const std::shared_ptr<GougeSpline>& Spline() const { return _spline; }
    GougeRender* Renderer() const;
    GougeCollider* Collider() const;
    float NormalisedDieTime() const { return _normalisedDieTime; }

    bool Finished = false;
    bool Dieing = false;

    template <engine::FieldListOf<Gouge> F>
    static void Describe(F&) {}

private:
    void LoseColliders();

    engine::Ref<GougeRender> _renderer;
    engine::Ref<GougeCollider> _collider;
    float _normalisedDieTime = 0;
    std::shared_ptr<GougeSpline> _spline;
};

} // namespace squelbo
