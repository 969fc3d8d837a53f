#include "services/NativeDialogue.h"

#include "engine/services/Dialog.h"

namespace squelbo {

bool NativeDialogue::Show(const std::string& title, const std::string& message, const std::string& buttonTitle,
                          std::function<void()> callback) {
    return engine::Dialog::Show(title, message, buttonTitle, std::move(callback));
}

bool NativeDialogue::IsShowing() { return engine::Dialog::IsShowing(); }

} // namespace squelbo
