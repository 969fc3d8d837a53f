/*
 * Keeps the live resets in a list that construction joins and destruction leaves, and runs them in
 * registration order.
 */
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<StaticReset*>& Registered() {
    static std::vector<StaticReset*> registered;
    return registered;
}
} // namespace

StaticReset::StaticReset() { Registered().push_back(this); }

StaticReset::~StaticReset() {
    auto& registered = Registered();
    registered.erase(std::remove(registered.begin(), registered.end(), this), registered.end());
}

void StaticReset::ResetAll() {
    // Copied, so that a reset registering another does not invalidate the loop; the newcomer waits
    // for the next call.
    const std::vector<StaticReset*> snapshot = Registered();
    for (StaticReset* reset : snapshot) {
        reset->ResetStatic();
    }
}

} // namespace engine
