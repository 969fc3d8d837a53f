#pragma once

#include <string>
#include <vector>

namespace engine {

// Platform services of the running application: opening web pages, quitting, the screen, the
// device language and the data folder. Headless, URLs are recorded instead of opened.
class Application {
public:
    static void OpenUrl(const std::string& url);
    static const std::vector<std::string>& UrlsOpened();
    // Carried out at the end of the frame, so the rest of the frame still runs. The program
    // exits with the status; once a failure (non-zero) is asked for, a later 0 does not hide it.
    static void Quit(int exitStatus = 0);
    static bool QuitRequested();
    static int ExitStatus();

    static int ScreenWidth();
    static int ScreenHeight();
    // 0 when the platform does not know.
    static float ScreenDpi();
    static void SetScreen(int width, int height, float dpi);

    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string language);

    // Where the program keeps files between runs (the save, the preferences); "" when unset.
    static const std::string& DataFolder();
    static void SetDataFolder(std::string folder);
    // False when the program found that the data folder cannot be written and has said so once:
    // the game then writes nothing there and keeps its progress in memory.
    static bool DataFolderWritable();
    static void SetDataFolderWritable(bool writable);

    static void SetUrlOpener(void (*opener)(const std::string& url));
    static void Reset();

private:
    struct State;
    static State& Current();
};

} // namespace engine
