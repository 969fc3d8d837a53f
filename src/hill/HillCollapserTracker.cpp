#include "hill/HillCollapserTracker.h"

#include "hill/HillCollapser.h"

#include "engine/core/Transform.h"

#include <bit>

namespace squelbo {
namespace {

struct Bits {
    std::uint32_t x, y, z;
};

bool Identical(const engine::Vector3& a, const engine::Vector3& b) {
    const auto ba = std::bit_cast<Bits>(a);
    const auto bb = std::bit_cast<Bits>(b);
    return ba.x == bb.x && ba.y == bb.y && ba.z == bb.z;
}

} // namespace

// Until the first reset the front is out of reach at the lowest float, which is no place to
// put an object the renderer boxes and culls.
void HillCollapserTracker::OnFixedStep() {
    const HillCollapser* avalanche = HillCollapser::Instance();
    if (avalanche == nullptr || !avalanche->Enabled()) {
        return;
    }
    const engine::Vector3 front{0, 0, avalanche->PointOfCollapse + avalanche->BackOffAmount};
    engine::Transform& transform = GetTransform();
    // Setting it again would re-stamp the whole avalanche for the culling to box once more. A
    // moving front takes no change number, which would make every later move re-stamp too.
    const bool resting = Identical(front, _placed);
    if (resting && transform.ChangeStamp() <= _placedAt) {
        return;
    }
    transform.SetPosition(front);
    _placed = front;
    _placedAt = resting ? engine::Transform::ObserveChanges() : 0;
}

} // namespace squelbo
