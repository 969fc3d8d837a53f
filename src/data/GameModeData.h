#pragma once

#include "content/GameModeType.h"

#include <nlohmann/json.hpp>

namespace squelbo {

// The saved current game mode.
class GameModeData {
public:
    static constexpr const char* KeyName = "current";

    nlohmann::json GetHash() const;
    // Keeps the mode when the section or its value is missing or out of range.
    void Decode(const nlohmann::json* section);

    GameModeType Current = GameModeType::Quest;
};

} // namespace squelbo
