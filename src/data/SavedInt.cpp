#include "data/SavedInt.h"

#include <utility>

namespace squelbo {

// The versions are written in code, so one that does not parse is a programming error.
SavedInt::SavedInt(std::string key, int initial, std::string_view introducedIn)
    : KeyName(std::move(key)), Value(initial),
      IntroducedInVersion(engine::Version::Parse(introducedIn).value()), ValueWhenLoadingFromOldVersion(initial) {}

} // namespace squelbo
