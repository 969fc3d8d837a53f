#pragma once

#include "engine/core/StaticReset.h"

namespace squelbo {

// The results screen's clay counter. It does not count yet; the results screen says here while
// it counts, and the prize machine cheers meanwhile.
class ClayCounterGUIController {
public:
    static bool IsCounting() { return _counting; }
    static void SetCounting(bool counting) { _counting = counting; }

private:
    static inline bool _counting = false;
    static inline engine::StaticResetFunction _resetCounting{[] { _counting = false; }};
};

} // namespace squelbo
