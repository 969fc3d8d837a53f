/*
 * Holds the single clock state behind the Time accessors, built on first use.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::Current() {
    static State state;
    return state;
}

} // namespace engine
