#include "hill/HillCollapserTracker.h"

#include "hill/HillCollapser.h"

#include "engine/core/Transform.h"

namespace squelbo {

// Until the first reset the front is out of reach at the lowest float, which is no place to
// put an object the renderer boxes and culls.
void HillCollapserTracker::OnFixedStep() {
    const HillCollapser* avalanche = HillCollapser::Instance();
    if (avalanche == nullptr || !avalanche->Enabled()) {
        return;
    }
    GetTransform().SetPosition({0, 0, avalanche->PointOfCollapse + avalanche->BackOffAmount});
}

} // namespace squelbo
