#pragma once

#include "engine/core/DateTimeUtc.h"
#include "engine/text/Version.h"

#include <string>

namespace squelbo {

// A saved UTC instant, stored as the decimal text of its tick count; see SavedFlag.
class SavedDateTimeUtc {
public:
    SavedDateTimeUtc() = default;
    SavedDateTimeUtc(std::string key, engine::DateTimeUtc initial, std::string_view introducedIn);

    std::string KeyName;
    engine::DateTimeUtc Value;
    engine::Version IntroducedInVersion;
    engine::DateTimeUtc ValueWhenLoadingFromOldVersion;
};

} // namespace squelbo
