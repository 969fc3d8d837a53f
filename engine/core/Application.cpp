/*
 * One function-local state, created on first use, backs all the static functions here, and most of
 * them just read or write a field of it. Quit only stores a request and a status, leaving the exit
 * to whoever polls them. OpenUrl records first, then forwards or logs.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {

struct Application::State {
    std::vector<std::string> UrlsOpened;
    bool QuitRequested = false;
    int ExitStatus = 0;
    int Width = 1280;
    int Height = 720;
    float Dpi = 160;
    std::string Language = "English";
    std::string DataFolder;
    bool DataFolderWritable = true;
    void (*Opener)(const std::string&) = nullptr;
};

Application::State& Application::Current() {
    static State state;
    return state;
}

void Application::OpenUrl(const std::string& url) {
    // Recorded before the opener is considered, so UrlsOpened lists the URL whether or not an
    // opener is set.
    Current().UrlsOpened.push_back(url);
    if (Current().Opener != nullptr) {
        Current().Opener(url);
        return;
    }
    LogInfo("Open URL: " + url);
}

const std::vector<std::string>& Application::UrlsOpened() { return Current().UrlsOpened; }

void Application::Quit(int exitStatus) {
    Current().QuitRequested = true;
    // The first non-zero status sticks: Quit(0), Quit(3), Quit(5) ends with 3.
    if (Current().ExitStatus == 0) {
        Current().ExitStatus = exitStatus;
    }
}

bool Application::QuitRequested() { return Current().QuitRequested; }

int Application::ExitStatus() { return Current().ExitStatus; }

int Application::ScreenWidth() { return Current().Width; }

int Application::ScreenHeight() { return Current().Height; }

float Application::ScreenDpi() { return Current().Dpi; }

void Application::SetScreen(int width, int height, float dpi) {
    Current().Width = width;
    Current().Height = height;
    Current().Dpi = dpi;
}

const std::string& Application::SystemLanguage() { return Current().Language; }

void Application::SetSystemLanguage(std::string language) { Current().Language = std::move(language); }

const std::string& Application::DataFolder() { return Current().DataFolder; }

void Application::SetDataFolder(std::string folder) { Current().DataFolder = std::move(folder); }

bool Application::DataFolderWritable() { return Current().DataFolderWritable; }

void Application::SetDataFolderWritable(bool writable) { Current().DataFolderWritable = writable; }

void Application::SetUrlOpener(void (*opener)(const std::string&)) { Current().Opener = opener; }

void Application::Reset() {
    // Assigning a fresh State would null the opener, so it is carried across. The rest returns to
    // its initial value, including the recorded URLs, the quit request and the data folder.
    auto* opener = Current().Opener;
    Current() = State{};
    Current().Opener = opener;
}

} // namespace engine
