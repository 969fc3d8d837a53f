/*
 * Picks a random cast that meets a criterion, or counts the casts of one type.
 */
#include "content/ObstacleCasts.h"

#include "content/ObstacleSpawnCriteriaBase.h"

#include "engine/math/Random.h"

#include <algorithm>

namespace squelbo {

ObstacleCasts::ObstacleCasts(int capacity) {
    // A negative capacity becomes 0; cast directly to size_t it would turn into a huge request.
    List.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

ObstacleCast* ObstacleCasts::RandomCastMatchingCriteria(const ObstacleSpawnCriteriaBase& criteria,
                                                        int currentHillUpgradeLevel) {
    // Reservoir sampling: the k-th match replaces the pick with chance 1/k, so all are equally likely.
    ObstacleCast* pick = nullptr;
    int matches = 0;
    for (ObstacleCast& cast : List) {
        if (!criteria.Matches(cast, currentHillUpgradeLevel)) {
            continue;
        }
        ++matches;
        // The first match is always taken. With three matches it survives with chance 1 * 1/2 *
        // 2/3 = 1/3.
        if (engine::Random::IntRange(0, matches) == 0) {
            pick = &cast;
        }
    }
    // Points into List, so it must not be used after List is cleared or reallocated.
    return pick;
}

int ObstacleCasts::CountWithType(ObstacleType type) {
    return static_cast<int>(std::count_if(List.begin(), List.end(), [type](ObstacleCast& cast) {
        const ObstacleDefinition* definition = cast.Defintion();
        // Casts with an unknown mould are left out of the count.
        return definition != nullptr && definition->Type == type;
    }));
}

} // namespace squelbo
