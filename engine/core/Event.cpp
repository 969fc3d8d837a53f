/*
 * Numbers connections from 1 across all events, leaving 0 for none.
 */
#include "engine/core/Event.h"

namespace engine {

std::uint64_t EventBase::NextConnectionId() {
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace engine
