/*
 * Checks the hearts looked up by hill order and the names of game modes, found by enum or by
 * number.
 */
#include "content/GameModeDatabase.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

TEST(GameModeDatabaseTest, HeartsByHillOrderFallBackToOneOutsideTheTable) {
    const MonsterLoveDatabase tables;
    // Hearts do not simply equal the order: 6 gives 10. Orders 7, 0 and -3 give 1.
    const std::vector<std::pair<int, int>> cases{{1, 1}, {5, 5}, {6, 10}, {7, 1}, {0, 1}, {-3, 1}};
    for (const auto& [order, hearts] : cases) {
        EXPECT_EQ(tables.HeartsForHillOrder(order), hearts) << "hill order " << order;
    }
}

TEST(GameModeDatabaseTest, ModeNamesAreStableAcrossCalls) {
    EXPECT_EQ(GameModeTypeNames::GetName(GameModeType::MonsterLove), "MonsterLove");
    EXPECT_EQ(GameModeTypeNames::GetName(1), "MonsterLove");
    EXPECT_EQ(GameModeTypeNames::GetName(0), "Quest");
}

} // namespace
} // namespace squelbo
