#pragma once

#include "data/TutorialData.h"

#include "engine/core/StaticReset.h"
#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace squelbo {

class ProgressFlags;

// One play count per tutorial of the tutorial database, in its order.
class TutorialCollection {
public:
    // The names of the game's tutorials in their order. The tutorial database installs the
    // reader, so the save need not know where the tutorials live; unset, there are none.
    static inline std::vector<std::string> (*TutorialNames)() = nullptr;

    // A record per tutorial of the database (none without a database), each at 0 plays.
    void CreateCollectionData();
    // None when no record has the name.
    TutorialData* GetTutorialData(std::string_view name);
    // Every count to 0 and the tutorial-related progress flags with them.
    void Reset(ProgressFlags& progress);

    nlohmann::json GetHash() const;
    // Names that no record has are dropped; adding changes nothing.
    void Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding);

    std::vector<TutorialData> _tutorials;

private:
    static inline engine::StaticResetFunction _reset{[] { TutorialNames = nullptr; }};
};

} // namespace squelbo
