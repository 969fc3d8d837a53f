#pragma once

namespace squelbo {

// The quest, prize and game-mode definitions content can configure.
void RegisterQuestTypes();

} // namespace squelbo
