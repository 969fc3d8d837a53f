#include "data/GameModeData.h"

#include "foundation/StoredValues.h"

#include <string>

namespace squelbo {

nlohmann::json GameModeData::GetHash() const {
    return {{KeyName, std::to_string(static_cast<int>(Current))}};
}

void GameModeData::Decode(const nlohmann::json* section) {
    if (section == nullptr) {
        return;
    }
    // Every reader of the mode indexes by it, so only real modes are taken.
    const std::optional<int> mode = StoredValues(*section, "the game mode")
                                        .Int(KeyName, 0, static_cast<int>(GameModeType::NumModes) - 1,
                                             StoredValues::Need::Optional);
    if (mode) {
        Current = static_cast<GameModeType>(*mode);
    }
}

} // namespace squelbo
