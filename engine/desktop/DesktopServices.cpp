#include "engine/desktop/DesktopServices.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignals.h"

#include <SDL.h>

#include <csignal>
#include <memory>
#include <mutex>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace engine::desktop {
namespace {

// The game's process while it shows a message box, else 0.
pid_t boxOwner = 0;

// SDL shows the box from a child process of its own. Should the game end while the box is up
// (a stop signal sent to the game alone), the box goes with it rather than stay on the screen.
void EndWithTheBoxOwner() {
    if (boxOwner == 0) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxOwner) {
        _exit(1); // the game ended before the line above
    }
}

// The box's owner for as long as it shows.
class BoxOwner {
public:
    BoxOwner() {
        static std::once_flag hooked;
        std::call_once(hooked, [] { pthread_atfork(nullptr, nullptr, &EndWithTheBoxOwner); });
        boxOwner = getpid();
    }
    ~BoxOwner() { boxOwner = 0; }
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;
};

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
    // The game cannot hear a stop signal while the box waits for its button, so one ends the
    // program at once; as failed, since nothing is saved.
    const StopSignals::ExitAtOnce stop(1);
    const BoxOwner owner;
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
