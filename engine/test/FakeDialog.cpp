/*
 * Keeps the last content and button callback in place of a visible dialogue, so a test can press
 * the button or make one Show fail.
 */
#include "engine/test/FakeDialog.h"

#include <utility>

namespace engine::test {

std::shared_ptr<FakeDialog> FakeDialog::Install() {
    auto fake = std::make_shared<FakeDialog>();
    Dialog::SetBackend(fake);
    return fake;
}

std::optional<std::string> FakeDialog::Show(const DialogContent& content, std::function<void()> pressed) {
    if (_failNext) {
        return std::exchange(_failNext, std::nullopt);
    }
    _shown = content;
    ++_shownCount;
    _pressed = std::move(pressed);
    return std::nullopt;
}

bool FakeDialog::Press() {
    if (!_pressed) {
        return false;
    }
    // Empties _pressed before the call, so the dialogue already counts as closed and the callback
    // may show another.
    std::exchange(_pressed, nullptr)();
    return true;
}

} // namespace engine::test
