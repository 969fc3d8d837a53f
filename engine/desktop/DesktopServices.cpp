#include "engine/desktop/DesktopServices.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <memory>

namespace engine::desktop {
namespace {

void OpenUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("Could not open " + url + ": " + SDL_GetError());
    }
}

} // namespace

std::optional<std::string> SdlDialogBackend::Show(const DialogContent& content, std::function<void()> pressed) {
    SDL_MessageBoxButtonData button{};
    button.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    button.buttonid = 0;
    button.text = content.ButtonText.c_str();
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = content.Title.c_str();
    box.message = content.Message.c_str();
    box.numbuttons = 1;
    box.buttons = &button;
    int pressedId = -1;
    if (SDL_ShowMessageBox(&box, &pressedId) != 0) {
        return std::string("the message box cannot be shown: ") + SDL_GetError();
    }
    // Closing the box any other way counts as the one button too: there is no other answer.
    pressed();
    return std::nullopt;
}

void InstallDesktopServices() {
    Application::SetUrlOpener(&OpenUrlWithSdl);
    Dialog::SetBackend(std::make_shared<SdlDialogBackend>());
}

} // namespace engine::desktop
