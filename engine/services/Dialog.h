#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct DialogContent {
    std::string Title;
    std::string Message;
    std::string ButtonText;
};

// Puts a one-button dialogue in front of the player. `pressed` may be called from any thread
// (a platform UI thread), at most once. Returns the reason when the dialogue cannot be shown.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual std::optional<std::string> Show(const DialogContent& content, std::function<void()> pressed) = 0;
};

enum class DialogShowResult { Shown, AlreadyShowing, Failed };

struct DialogShowOutcome {
    DialogShowResult Result;
    // Why the platform could not show it; empty unless Failed.
    std::string Reason;
};

// A native one-button dialogue. One at a time; the button's callback always runs on the main
// thread, at the start of the frame after the press.
class Dialog {
public:
    // False, with a warning, while another dialogue is showing. An empty button text reads "OK".
    // A dialogue the platform cannot show logs an error and counts as pressed at once.
    static bool Show(std::string title, std::string message, std::string buttonText,
                     std::function<void()> onPressed);
    // Show without logging, for callers that write their own lines. AlreadyShowing leaves the
    // showing dialogue alone and drops onPressed; Failed posts the press at once.
    static DialogShowOutcome TryShow(std::string title, std::string message, std::string buttonText,
                                     std::function<void()> onPressed);
    static bool IsShowing();

    // nullptr restores the default, which only logs the dialogue: a headless run has nobody to
    // press it.
    static void SetBackend(std::shared_ptr<DialogBackend> backend);
    // Forgets the showing dialogue; a press of it arriving later runs nothing.
    static void Reset();
};

} // namespace engine
