#pragma once

#include "engine/text/Version.h"

#include <string>

namespace squelbo {

// A saved int, stored as its decimal text; see SavedFlag.
class SavedInt {
public:
    SavedInt() = default;
    SavedInt(std::string key, int initial, std::string_view introducedIn);

    std::string KeyName;
    int Value = 0;
    engine::Version IntroducedInVersion;
    int ValueWhenLoadingFromOldVersion = 0;
};

} // namespace squelbo
