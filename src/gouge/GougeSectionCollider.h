#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace squelbo {

class GougeSpline;

// One trigger capsule of a gouge, linked to its neighbours along the groove. So far only what
// the ball reads: the spline and the links; the capsule itself comes with the drawn gouges.
class GougeSectionCollider final : public engine::Component {
public:
    // True for this capsule and its two neighbours.
    bool Touches(const GougeSectionCollider& section) const;

    std::shared_ptr<GougeSpline> Spline;
    engine::Ref<GougeSectionCollider> Previous;
    engine::Ref<GougeSectionCollider> Next;

    template <engine::FieldListOf<GougeSectionCollider> F>
    static void Describe(F&) {}
};

} // namespace squelbo
