#pragma once

#include "engine/core/Event.h"

namespace squelbo {

// The prize machine and its clay shop. It has nothing to show or move yet, so it never changes
// state and its calls from the world map and the results screen do nothing.
class QuibController {
public:
    enum class State {
        Inactive = 0,
        ZoomedOut = 1,
        ZoomingIn = 2,
        MenuAnimating = 3,
        Interactive = 4,
        Chewing = 5,
        ZoomingOut = 6,
        BuyingHillItem = 7
    };

    static inline engine::Event<State> StateChangeEvent;

    static void ShowForFrontend() {}
    static void HideFromFrontend() {}
    static void PlayMainAnim(bool) {}
    static void ZoomIn() {}
    static void HideFromResultsScreen() {}
    static void ZoomInFromResultsScreen() {}
};

} // namespace squelbo
