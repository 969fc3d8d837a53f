/*
 * Lays a trigger capsule along one stretch of a gouge and tells the ball when it enters.
 * Initialise has to come before SetEndPoints, since without a capsule the length is dropped and
 * only the transform changes.
 */
#include "gouge/GougeSectionCollider.h"

#include "ball/Tumbix.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"

namespace squelbo {
namespace {

constexpr int AlongZ = 2;

} // namespace

void GougeSectionCollider::Initialise() {
    _capsule = GetObject().AddComponent<engine::CapsuleCollider>();
    _capsule->SetIsTrigger(true);
    _capsule->SetDirection(AlongZ);
    // Fixed at creation: a capsule made while zoomed in keeps its narrower catch.
    _capsule->SetRadius(GougeSpline::FingerPrintScaleNow() / 2);
}

void GougeSectionCollider::SetEndPoints(engine::Vector3 startPoint, engine::Vector3 endPoint, int startSample,
                                        int endSample) {
    StartPos = startPoint;
    EndPos = endPoint;
    StartSample = startSample;
    EndSample = endSample;
    OrientateAndSize();
}

// The position is set first because LookAt turns from the midpoint towards the end, which brings
// the capsule's z axis onto the stretch.
void GougeSectionCollider::OrientateAndSize() {
    engine::Transform& transform = GetObject().GetTransform();
    transform.SetPosition((StartPos + EndPos) / 2.0f);
    transform.LookAt(EndPos);
    SetLength((EndPos - StartPos).Length());
}

// True for the section itself and its direct neighbours, false for null or anything two links
// away.
bool GougeSectionCollider::Touches(const GougeSectionCollider* section) const {
    return section != nullptr && (section == this || Previous.Get() == section || Next.Get() == section);
}

float GougeSectionCollider::Length() const { return _capsule ? _capsule->Height() : 0.0f; }

// Length() reads this height back with the overlap included: ends 2 apart give 2 + LengthOverlap.
void GougeSectionCollider::SetLength(float length) {
    if (_capsule) {
        _capsule->SetHeight(length + LengthOverlap);
    }
}

float GougeSectionCollider::Radius() const { return _capsule ? _capsule->Radius() : 0.0f; }

// Colliders whose object has no Tumbix are ignored.
void GougeSectionCollider::OnTriggerEnter(engine::Collider& other) {
    if (Tumbix* ball = other.GetObject().GetComponent<Tumbix>()) {
        ball->EnterGougeSection(*this, true);
    }
}

} // namespace squelbo
