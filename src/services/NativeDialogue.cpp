#include "services/NativeDialogue.h"

#include "engine/core/Log.h"
#include "engine/services/Dialog.h"

namespace squelbo {

// The engine keeps the showing state under its lock and posts the press to the main thread
// after clearing it, so this class holds no state of its own.
bool NativeDialogue::Show(const std::string& title, const std::string& message, const std::string& buttonTitle,
                          std::function<void()> callback) {
    const engine::DialogShowOutcome outcome =
        engine::Dialog::TryShow(title, message, buttonTitle.empty() ? "OK" : buttonTitle, std::move(callback));
    switch (outcome.Result) {
    case engine::DialogShowResult::Shown: return true;
    case engine::DialogShowResult::AlreadyShowing:
        engine::LogWarning("NativeDialogue.Show ignored because a native dialogue is already showing.");
        return false;
    case engine::DialogShowResult::Failed:
        engine::LogError("NativeDialogue failed to show a native dialogue: " + outcome.Reason);
        return true;
    }
    return true;
}

bool NativeDialogue::IsShowing() { return engine::Dialog::IsShowing(); }

} // namespace squelbo
