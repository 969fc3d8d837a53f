#pragma once

namespace squelbo {

// The results screen's clay counter. It does not count yet, so it never is counting.
class ClayCounterGUIController {
public:
    static bool IsCounting() { return false; }
};

} // namespace squelbo
