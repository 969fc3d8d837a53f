/*
 * Carries a gouge from creation to removal. One spline is shared by the renderer and the collider,
 * so a point added to it reaches both. Die only starts a clock; OnFrame then advances it, drops
 * the capsules past 0.5, fades the mesh and destroys the object past 1.
 */
#include "gouge/Gouge.h"

#include "ball/Tumbix.h"
#include "gouge/GougeCollider.h"
#include "gouge/GougeRender.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace squelbo {

void Gouge::Initialise(bool newInput) {
    _spline = std::make_shared<GougeSpline>(GetObject().GetTransform().Position(), newInput);
    _renderer = GetObject().AddComponent<GougeRender>();
    _renderer->SetSpline(_spline);
    _collider = GetObject().AddComponent<GougeCollider>();
    _collider->SetSpline(_spline);
    // The new gouge has its end capsule at once, for the ball to enter.
    _collider->OnFrame();
}

void Gouge::AddPoint(const engine::Vector3& point) {
    if (_spline != nullptr) {
        // The spline's answer tells the input code when the stroke must move on to another gouge.
        Finished = _spline->AddPoint(point);
    }
}

void Gouge::Die() {
    _normalisedDieTime = 0;
    Dieing = true;
}

GougeRender* Gouge::Renderer() const { return _renderer.Get(); }

GougeCollider* Gouge::Collider() const { return _collider.Get(); }

GougeSectionCollider* Gouge::GetFirstCollider() const {
    const GougeCollider* collider = _collider.Get();
    return collider != nullptr ? collider->GetFirstCollider() : nullptr;
}

void Gouge::OnFrame() {
    if (!Dieing) {
        return;
    }
    _normalisedDieTime += engine::Time::DeltaTime();
    if (_normalisedDieTime > TimeToLoseColliders) {
        // Runs again on later frames, where the emptied reference makes it return at once. A
        // single frame of 1.2 passes both limits, and the ball is still let go before the object
        // is destroyed.
        LoseColliders();
    }
    if (_normalisedDieTime > TimeToDie) {
        engine::World::Current().Destroy(&GetObject());
        return;
    }
    if (GougeRender* renderer = _renderer.Get()) {
        renderer->Fade(_normalisedDieTime);
    }
}

void Gouge::LoseColliders() {
    GougeCollider* collider = _collider.Get();
    if (collider == nullptr) {
        return;
    }
    // Must precede the destruction, since the collider's own lists are what lead to the section
    // objects.
    collider->Die();
    engine::World::Current().Destroy(collider);
    _collider.Reset();
    if (Tumbix* ball = Tumbix::Instance(); ball != nullptr && _spline != nullptr) {
        ball->LeaveGougeSpline(*_spline);
    }
}

} // namespace squelbo
