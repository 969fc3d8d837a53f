#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace squelbo {

// What the command line asks of the game.
struct LaunchOptions {
    bool Help = false;
    bool Version = false;
    bool Headless = false;
    std::optional<int> Frames;
    std::optional<std::uint64_t> Seed;
    std::string DataDir;
    std::string ContentDir;
};

struct ParseOutcome {
    std::optional<LaunchOptions> Options;
    std::string Error; // one line, set when Options is empty
};

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments);
std::string HelpText();
// $XDG_DATA_HOME/squelbo, else ~/.local/share/squelbo, else ./squelbo-data.
std::string DefaultDataDir();

} // namespace squelbo
