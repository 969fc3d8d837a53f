/*
 * Grows a chain of section colliders along the spline. OnFrame does nothing while both spline ends
 * stand still; otherwise it adds fixed sections for the new samples, then stretches the end
 * section over what remains. The last used sample's index and position carry over between frames
 * and mark where the next section begins.
 */
#include "gouge/GougeCollider.h"

#include "gouge/GougeSectionCollider.h"
#include "gouge/GougeSpline.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace squelbo {
namespace {

// Fixed capsules of a full gouge: one per five of its 40 samples.
constexpr std::size_t ColliderCapacity = GougeSpline::MaxSamplesPerMesh / GougeCollider::SamplesPerCollider;
// Below this squared distance the spline's ends have not moved.
constexpr float Unmoved = 1e-10f;

} // namespace

void GougeCollider::OnCreate() {
    Colliders.reserve(ColliderCapacity);
    // The first fixed section starts at the object's own position, paired with sample index 0.
    _lastSamplePos = GetObject().GetTransform().Position();
}

void GougeCollider::OnFrame() {
    if (_spline == nullptr || !_spline->SamplesReady()) {
        return;
    }
    const engine::Vector3 start = _spline->StartPos();
    const engine::Vector3 end = _spline->EndPos();
    if ((start - _splineStartLastRendered).SqrLength() < Unmoved && (end - _splineEndLastRendered).SqrLength() < Unmoved) {
        return;
    }
    _splineStartLastRendered = start;
    _splineEndLastRendered = end;

    const int last = _spline->NumSamples() - 1;
    int counted = 0;
    // Counting restarts after the last used sample on each update, so leftovers are counted again.
    // With 13 samples and none used, sections cover 0 to 5 and 5 to 10; samples 11 and 12 wait for
    // the end section, and the next update starts at 11.
    for (int index = _lastSampleIndexUsed + 1; index <= last; ++index) {
        if (++counted < SamplesPerCollider) {
            continue;
        }
        const engine::Vector3 at = SampleWorldPosition(index);
        GougeSectionCollider& section = CreateSection(_lastSamplePos, at, _lastSampleIndexUsed, index);
        // Has to come before the append, because Link takes the back of the list as the previous
        // section and would otherwise link this one to itself.
        Link(section);
        Colliders.emplace_back(&section);
        _lastSampleIndexUsed = index;
        _lastSamplePos = at;
        counted = 0;
    }

    const engine::Vector3 endStart = SampleWorldPosition(_lastSampleIndexUsed);
    const engine::Vector3 endEnd = _spline->EndSample().Position + GetObject().GetTransform().Position();
    if (GougeSectionCollider* endSection = EndCollider.Get()) {
        endSection->SetEndPoints(endStart, endEnd, _lastSampleIndexUsed, last);
    } else {
        EndCollider = &CreateSection(endStart, endEnd, _lastSampleIndexUsed, last);
    }
    // Repeated on each update, as fixed sections added above have become the new tail that the end
    // section must follow.
    Link(*EndCollider);
}

void GougeCollider::Die() {
    engine::World& world = engine::World::Current();
    for (const engine::Ref<GougeSectionCollider>& section : Colliders) {
        if (section) {
            world.Destroy(&section->GetObject());
        }
    }
    Colliders.clear();
    if (GougeSectionCollider* endSection = EndCollider.Get()) {
        // Only switched off, and EndCollider keeps pointing to it, so GetFirstCollider can still
        // return it.
        endSection->GetObject().SetActive(false);
    }
}

GougeSectionCollider& GougeCollider::CreateSection(engine::Vector3 start, engine::Vector3 end, int startSample,
                                                   int endSample) {
    engine::Ref<engine::Object> object = engine::World::Current().Create("GougeSection", &GetObject());
    GougeSectionCollider& section = *object->AddComponent<GougeSectionCollider>();
    section.Initialise();
    section.Spline = _spline;
    section.SetEndPoints(start, end, startSample, endSample);
    return section;
}

void GougeCollider::Link(GougeSectionCollider& section) {
    GougeSectionCollider* previous = Colliders.empty() ? nullptr : Colliders.back().Get();
    section.Previous = previous;
    // A section being linked is the end of the chain for now; linking a later one fills this in
    // through its previous section.
    section.Next = nullptr;
    if (previous != nullptr) {
        previous->Next = &section;
    }
}

// Samples are stored relative to the object, and only its position is added, not its rotation or
// scale. The index is not checked, so it must be below the sample count.
engine::Vector3 GougeCollider::SampleWorldPosition(int index) const {
    return _spline->Samples()[index].Position + GetObject().GetTransform().Position();
}

} // namespace squelbo
