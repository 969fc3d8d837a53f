/*
 * Shows one dialogue at a time through a replaceable backend and brings its press to the main
 * thread. TryShow claims the single slot under the lock, then calls the backend with a callback
 * carrying the slot's generation. Complete frees the slot and posts the caller's function, but
 * only if that generation is still the one showing. The backend is called with the lock released,
 * since a press made inside its Show takes the same non-recursive mutex.
 */
#include "engine/services/Dialog.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

class LoggedDialog final : public DialogBackend {
public:
    // Drops the press callback and reports success, so the dialogue stays showing, and blocks
    // later ones, until Dialog::Reset.
    std::optional<std::string> Show(const DialogContent& content, std::function<void()>) override {
        LogInfo("Dialog: " + content.Title + ": " + content.Message + " [" + content.ButtonText + "]");
        return std::nullopt;
    }
};

// Written by a press on whichever thread it arrives; read on the main thread.
struct DialogState {
    std::mutex Mutex;
    std::shared_ptr<DialogBackend> Backend;
    bool Showing = false;
    // Bumped by every show and reset, so a late press of an earlier dialogue is ignored.
    std::uint64_t Generation = 0;
};

DialogState& State() {
    static DialogState state;
    return state;
}

// The returned copy keeps the backend alive through its Show, even if SetBackend or Reset drops it
// meanwhile.
std::shared_ptr<DialogBackend> CurrentBackend() {
    std::lock_guard lock(State().Mutex);
    if (!State().Backend) {
        State().Backend = std::make_shared<LoggedDialog>();
    }
    return State().Backend;
}

void Complete(std::uint64_t generation, std::function<void()>& onPressed) {
    // Posted under the lock, so a reset cannot slip in between the check and the post.
    std::lock_guard lock(State().Mutex);
    if (!State().Showing || State().Generation != generation) {
        return;
    }
    // Cleared before anything else, so a second press of the same dialogue returns above and never
    // reaches the moved-from function.
    State().Showing = false;
    if (onPressed) {
        MainThreadQueue::Post(std::move(onPressed));
    }
}

const StaticResetFunction dialogReset([] { Dialog::Reset(); });

} // namespace

bool Dialog::Show(std::string title, std::string message, std::string buttonText, std::function<void()> onPressed) {
    // Kept for the warning: the title is moved into TryShow.
    const std::string shownTitle = title;
    const DialogShowOutcome outcome =
        TryShow(std::move(title), std::move(message), std::move(buttonText), std::move(onPressed));
    switch (outcome.Result) {
    case DialogShowResult::AlreadyShowing:
        LogWarning("Dialog not shown, because another dialogue is showing: " + shownTitle);
        return false;
    case DialogShowResult::Failed:
        // True here too: TryShow has already posted the press. False is kept for the case where
        // onPressed was dropped.
        LogError("Dialog could not be shown: " + outcome.Reason);
        return true;
    case DialogShowResult::Shown:
        return true;
    }
    return true;
}

DialogShowOutcome Dialog::TryShow(std::string title, std::string message, std::string buttonText,
                                  std::function<void()> onPressed) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(State().Mutex);
        if (State().Showing) {
            return {DialogShowResult::AlreadyShowing, {}};
        }
        State().Showing = true;
        // If this show gets 3, a reset makes it 4 and the next show 5, so a late press carrying 3
        // matches nothing.
        generation = ++State().Generation;
    }
    DialogContent content{std::move(title), std::move(message), buttonText.empty() ? "OK" : std::move(buttonText)};
    // Shared by the press callback and the failure path below; whichever reaches Complete first
    // takes the function.
    auto callback = std::make_shared<std::function<void()>>(std::move(onPressed));
    std::optional<std::string> failure =
        CurrentBackend()->Show(content, [generation, callback] { Complete(generation, *callback); });
    if (failure) {
        Complete(generation, *callback);
        return {DialogShowResult::Failed, std::move(*failure)};
    }
    return {DialogShowResult::Shown, {}};
}

bool Dialog::IsShowing() {
    std::lock_guard lock(State().Mutex);
    return State().Showing;
}

void Dialog::SetBackend(std::shared_ptr<DialogBackend> backend) {
    std::lock_guard lock(State().Mutex);
    State().Backend = std::move(backend);
}

void Dialog::Reset() {
    std::lock_guard lock(State().Mutex);
    State().Backend.reset();
    State().Showing = false;
    ++State().Generation;
}

} // namespace engine
