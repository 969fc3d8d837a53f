#pragma once

namespace engine {

// SIGINT and SIGTERM (Ctrl-C, a service manager's stop) as requests to stop the program. Its
// frame loop asks for one between frames and ends the run as a quit does, so the game still
// hears that it is quitting. Where the main thread waits on something it cannot leave to ask (a
// modal message box), an ExitAtOnce scope makes one end the program there and then.
class StopSignals {
public:
    // Catches both signals from now on.
    static void Catch();
    // Whether one came since Catch.
    static bool Received();

    // While one lives, a stop signal ends the program at once with the status, running nothing
    // more (the game cannot save). One that came before the scope ends it as the scope begins.
    class ExitAtOnce {
    public:
        explicit ExitAtOnce(int exitStatus);
        ~ExitAtOnce();
        ExitAtOnce(const ExitAtOnce&) = delete;
        ExitAtOnce& operator=(const ExitAtOnce&) = delete;
    };
};

} // namespace engine
