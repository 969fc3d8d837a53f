#pragma once

#include "engine/text/Version.h"

#include <string>

namespace squelbo {

// A saved bool that knows its key, the save version that introduced it and what an older file
// stands for. Stored as "1" or "0".
class SavedFlag {
public:
    SavedFlag() = default;
    SavedFlag(std::string key, bool initial, std::string_view introducedIn);

    std::string KeyName;
    bool Set = false;
    engine::Version IntroducedInVersion;
    bool ValueWhenLoadingFromOldVersion = false;
};

} // namespace squelbo
