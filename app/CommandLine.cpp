#include "app/CommandLine.h"

#include "engine/text/Parse.h"

#include <cstdlib>

namespace squelbo {
namespace {

std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, std::size_t& index) {
    if (index + 1 >= arguments.size()) {
        return std::nullopt;
    }
    return arguments[++index];
}

} // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            options.Help = true;
        } else if (flag == "--version") {
            options.Version = true;
        } else if (flag == "--headless") {
            options.Headless = true;
        } else if (flag == "--frames" || flag == "--seed" || flag == "--data-dir" || flag == "--content") {
            const std::optional<std::string> value = ValueOf(arguments, i);
            if (!value) {
                return {std::nullopt, flag + " needs a value"};
            }
            if (flag == "--frames") {
                const std::optional<int> frames = engine::ParseInt(*value);
                if (!frames || *frames < 0) {
                    return {std::nullopt, "--frames takes a whole number of frames, 0 or more, not '" + *value + "'"};
                }
                options.Frames = *frames;
            } else if (flag == "--seed") {
                const std::optional<std::int64_t> seed = engine::ParseInt64(*value);
                if (!seed || *seed < 0) {
                    return {std::nullopt, "--seed takes a whole number, 0 or more, not '" + *value + "'"};
                }
                options.Seed = static_cast<std::uint64_t>(*seed);
            } else if (value->empty()) {
                return {std::nullopt, flag + " needs a folder"};
            } else if (flag == "--data-dir") {
                options.DataDir = *value;
            } else {
                options.ContentDir = *value;
            }
        } else {
            return {std::nullopt, "unknown option '" + flag + "' (see --help)"};
        }
    }
    return {options, {}};
}

std::string HelpText() {
    return "Usage: squelbo [options]\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --headless       run without a window, on a fixed clock\n"
           "  --frames N       stop after N frames\n"
           "  --seed S         seed the random generator with S (default: from the clock)\n"
           "  --data-dir DIR   folder for the save file and preferences\n"
           "                   (default: $XDG_DATA_HOME/squelbo or ~/.local/share/squelbo)\n"
           "  --content DIR    content folder to load scenes and assets from (default: the built-in assets)\n";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/squelbo";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/squelbo";
    }
    return "squelbo-data";
}

} // namespace squelbo
