/*
 * Supplies the defaults for quests that count nothing and the helpers that word quest texts.
 * Sentence fetches the template under DescriptionKey and fills it by position, so the order of the
 * arguments must match the placeholders in the localised text.
 */
#include "content/Quest.h"

#include "content/PlayedHill.h"
#include "foundation/Localization.h"

#include "engine/text/Format.h"
#include "engine/text/Strings.h"

#include <limits>

namespace squelbo {

// A quest without a counter reports -1 here and in TargetCount, which no real count can equal.
int Quest::Progress(const GameStats&, int) const { return -1; }

int Quest::TargetCount(int) const { return -1; }

std::string Quest::CounterText(const GameStats&, int) const { return {}; }

bool Quest::CannotComplete(const GameStats&, int) const { return false; }

bool Quest::SplatFingerAffectsStats(const ObstacleMould*) const { return true; }

std::string Quest::Localised(const std::string& key) { return Localization::Get(key); }

// With no hill in play the key becomes BOSS_Name_0, unlike PlayedHill::CurrentID, which falls back
// to the first hill.
std::string Quest::BossName() {
    const PlayedHill* hill = PlayedHill::Instance();
    const int id = hill == nullptr ? 0 : hill->ID();
    return Localised(engine::Format("BOSS_Name_{0}", id));
}

std::string Quest::MonsterName(const std::string& monster) {
    return Localised(engine::Format("MONSTER_PL_{0}", monster));
}

std::string Quest::DistanceText(int distance) {
    const std::string number = Localization::PunctuatedNumber(static_cast<float>(distance), std::numeric_limits<int>::max());
    // Upper-casing comes before formatting and leaves the numbered placeholder intact, since it
    // holds no letters.
    return engine::Format(engine::ToUpper(Localised("PRIZE_Distance")), number);
}

std::string Quest::Sentence(const std::string& a0) const { return engine::Format(Localised(DescriptionKey), a0); }

std::string Quest::Sentence(const std::string& a0, const std::string& a1) const {
    return engine::Format(Localised(DescriptionKey), a0, a1);
}

std::string Quest::Sentence(const std::string& a0, const std::string& a1, const std::string& a2) const {
    return engine::Format(Localised(DescriptionKey), a0, a1, a2);
}

} // namespace squelbo
