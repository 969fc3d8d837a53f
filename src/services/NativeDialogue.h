#pragma once

#include <functional>
#include <string>

namespace squelbo {

// The game's one-button alert. One at a time; the button's callback runs on the main thread
// once the dialogue counts as closed, so it may show the next one.
class NativeDialogue {
public:
    NativeDialogue() = delete;

    // False, with a warning, while a dialogue is up. A dialogue the platform cannot show is
    // logged and counts as pressed at once: the callback still runs and Show returns true.
    static bool Show(const std::string& title, const std::string& message, const std::string& buttonTitle,
                     std::function<void()> callback);
    static bool IsShowing();
};

} // namespace squelbo
