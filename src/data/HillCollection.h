#pragma once

#include "data/HillData.h"

#include <vector>

namespace squelbo {

// One saved record per hill.
class HillCollection {
public:
    // None when no record has the id.
    HillData* GetHillByID(int id);

    std::vector<HillData> Hills;
};

} // namespace squelbo
