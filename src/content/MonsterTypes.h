#pragma once

namespace squelbo {

// Content types of the monster definitions.
void RegisterMonsterTypes();

} // namespace squelbo
