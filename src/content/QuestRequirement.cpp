/*
 * Turns a pass number into the number or text a quest asks for on that pass.
 */
#include "content/QuestRequirement.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace squelbo {

int QuestRequirementInt::ValueRequired(int questIteration) const {
    const int count = static_cast<int>(FirstValues.size());
    // A negative pass counts as the first, which keeps the index below in range.
    if (questIteration < 0) {
        questIteration = 0;
    }
    // Listed values are returned as they stand; MaxValue caps only the growth after them.
    if (questIteration < count) {
        return FirstValues[questIteration];
    }
    // With values 5 and 10, Incrament 10 and MaxValue 35, passes 2, 3 and 4 give 20, 30 and 35. An
    // empty list grows from 0.
    const std::int64_t last = count == 0 ? 0 : FirstValues.back();
    // 64-bit so that many passes with a large step cap instead of wrapping.
    const std::int64_t grown = last + static_cast<std::int64_t>(Incrament) * (questIteration - count + 1);
    const std::int64_t capped = std::min<std::int64_t>(grown, MaxValue);
    return static_cast<int>(std::max<std::int64_t>(capped, std::numeric_limits<int>::min()));
}

std::string QuestRequirementString::ValueRequired(int questIteration) const {
    // Has to come first: with no values the upper bound for the clamp would be -1, below its lower
    // bound.
    if (Values.empty()) {
        engine::LogError("QuestRequirementString has no _Values");
        return {};
    }
    const int last = static_cast<int>(Values.size()) - 1;
    return Values[std::clamp(questIteration, 0, last)];
}

} // namespace squelbo
