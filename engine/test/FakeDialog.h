#pragma once

#include "engine/services/Dialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// A dialogue nobody sees: tests read what it shows and press its button.
class FakeDialog final : public DialogBackend {
public:
    // Installs a new fake as the backend; the engine's reset removes it.
    static std::shared_ptr<FakeDialog> Install();

    // The last dialogue shown, open or not.
    const std::optional<DialogContent>& Shown() const { return _shown; }
    int ShownCount() const { return _shownCount; }
    bool IsOpen() const { return static_cast<bool>(_pressed); }
    // Presses the open dialogue's button; false when none is open. Its callback then runs at the
    // start of the next frame.
    bool Press();
    // The next dialogue fails to show, with this reason.
    void FailNextShow(std::string reason) { _failNext = std::move(reason); }

    std::optional<std::string> Show(const DialogContent& content, std::function<void()> pressed) override;

private:
    std::optional<DialogContent> _shown;
    std::function<void()> _pressed;
    std::optional<std::string> _failNext;
    int _shownCount = 0;
};

} // namespace engine::test
