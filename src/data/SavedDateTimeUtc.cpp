#include "data/SavedDateTimeUtc.h"

#include <utility>

namespace squelbo {

// The versions are written in code, so one that does not parse is a programming error.
SavedDateTimeUtc::SavedDateTimeUtc(std::string key, engine::DateTimeUtc initial, std::string_view introducedIn)
    : KeyName(std::move(key)), Value(initial),
      IntroducedInVersion(engine::Version::Parse(introducedIn).value()), ValueWhenLoadingFromOldVersion(initial) {}

} // namespace squelbo
