#include "gouge/GougeSectionCollider.h"

namespace squelbo {

bool GougeSectionCollider::Touches(const GougeSectionCollider& section) const {
    return &section == this || Previous.Get() == &section || Next.Get() == &section;
}

} // namespace squelbo
