#include "data/GameModeData.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

namespace squelbo {

nlohmann::json GameModeData::GetHash() const {
    return {{KeyName, std::to_string(static_cast<int>(Current))}};
}

void GameModeData::Decode(const nlohmann::json* section) {
    const std::optional<std::string> text = section != nullptr ? engine::Json::GetString(*section, KeyName) : std::nullopt;
    if (!text) {
        return;
    }
    const std::optional<int> mode = engine::ParseInt(*text);
    // Every reader of the mode indexes by it, so only real modes are taken.
    if (!mode || *mode < 0 || *mode >= static_cast<int>(GameModeType::NumModes)) {
        engine::LogWarning(engine::Format("Saved game mode {0} is not a mode; keeping mode {1}", *text,
                                          static_cast<int>(Current)));
        return;
    }
    Current = static_cast<GameModeType>(*mode);
}

} // namespace squelbo
