#include "hill/HillCollapser.h"

#include "ball/Tumbix.h"

namespace squelbo {

bool HillCollapser::ReachedTumbix() const {
    const Tumbix* ball = Tumbix::Instance();
    return ball != nullptr && PointOfCollapse >= ball->Progress();
}

} // namespace squelbo
