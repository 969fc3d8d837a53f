#pragma once

#include "engine/services/Dialog.h"

namespace engine::desktop {

// The native one-button dialogue as an SDL message box. It is modal: the frame loop waits while
// it shows, and the press reaches the game at the start of the next frame. A stop signal while it
// shows (or before, unheard) ends the program at once with status 1, and takes the box along.
class SdlDialogBackend final : public DialogBackend {
public:
    std::optional<std::string> Show(const DialogContent& content, std::function<void()> pressed) override;
};

// Points the engine's page opener and native dialogue at SDL.
void InstallDesktopServices();

} // namespace engine::desktop
