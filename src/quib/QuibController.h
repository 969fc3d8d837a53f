#pragma once

namespace squelbo {

// The prize machine and its clay shop.
class QuibController {
public:
    // The results screen hides the machine at every reset and zooms it in for the shop; the
    // machine has nothing to show or move yet.
    static void HideFromResultsScreen() {}
    static void ZoomInFromResultsScreen() {}
};

} // namespace squelbo
