#pragma once

#include "content/HSVColour.h"

#include "engine/core/StaticReset.h"

#include <functional>
#include <vector>

namespace squelbo {

// The hill tables that monster definitions read. The hill database installs the reader, so the
// definitions need not know how hills are loaded.
class ObstacleLookups {
public:
    ObstacleLookups() = delete;

    // The current hill's rascal colours; null when no hill definition is known.
    static inline std::function<const std::vector<HSVColour>*()> CurrentHillRascalColours;

private:
    static inline engine::StaticResetFunction _reset{[] { CurrentHillRascalColours = nullptr; }};
};

} // namespace squelbo
