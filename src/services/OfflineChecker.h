#pragma once

namespace squelbo {

// The connectivity check that gates play while interstitial adverts run. No build shows them,
// so nothing probes the network and the device counts as online.
class OfflineChecker {
public:
    static bool IsOffline() { return false; }
};

} // namespace squelbo
