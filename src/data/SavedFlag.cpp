#include "data/SavedFlag.h"

#include <utility>

namespace squelbo {

// The versions are written in code, so one that does not parse is a programming error.
SavedFlag::SavedFlag(std::string key, bool initial, std::string_view introducedIn)
    : KeyName(std::move(key)), Set(initial),
      IntroducedInVersion(engine::Version::Parse(introducedIn).value()), ValueWhenLoadingFromOldVersion(initial) {}

} // namespace squelbo
