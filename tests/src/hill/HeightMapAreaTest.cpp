/*
 * Checks the far edges of a height map area and how it grows to take in a cell.
 */
#include "hill/HeightMapArea.h"

#include "src/hill/HeightMapAreaPrinter.h"

#include <gtest/gtest.h>

namespace squelbo {
namespace {

TEST(HeightMapAreaTest, EmptyAndTheFarEdges) {
    EXPECT_EQ(HeightMapArea::Empty, HeightMapArea(-1, -1, -1, -1));
    const HeightMapArea area(3, 4, 5, 6);
    // 3 + 5 and 4 + 6: the edges lie one past the last cell, so column 8 is outside.
    EXPECT_EQ(area.MaxX(), 8);
    EXPECT_EQ(area.MaxY(), 10);
}

TEST(HeightMapAreaTest, ExtendTakesInTheCell) {
    struct Case {
        const char* Name;
        HeightMapArea Start;
        int X, Y;
        HeightMapArea Expected;
    };
    // Growing backwards keeps the far edge: from column 5 to 3 the width is 6 - 3 = 3. Forwards
    // the edge goes one past the cell, so row 12 from 7 gives a length of 13 - 7 = 6.
    const Case cases[] = {
        {"empty becomes the one cell", HeightMapArea::Empty, 5, 7, {5, 7, 1, 1}},
        {"a cell inside changes nothing", {5, 7, 4, 3}, 6, 8, {5, 7, 4, 3}},
        {"the last cell across is inside", {5, 7, 4, 3}, 8, 7, {5, 7, 4, 3}},
        {"the cell at MaxX is taken in", {5, 7, 4, 3}, 9, 7, {5, 7, 5, 3}},
        {"far across", {5, 7, 1, 1}, 8, 7, {5, 7, 4, 1}},
        {"before across", {5, 7, 1, 1}, 3, 7, {3, 7, 3, 1}},
        {"far down", {5, 7, 1, 1}, 5, 10, {5, 7, 1, 4}},
        {"the cell at MaxY is taken in", {5, 7, 4, 3}, 5, 10, {5, 7, 4, 4}},
        {"before down", {5, 7, 1, 1}, 5, 4, {5, 4, 1, 4}},
        {"both axes at once", {5, 7, 1, 1}, 2, 12, {2, 7, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HeightMapArea area = c.Start;
        area.Extend(c.X, c.Y);
        EXPECT_EQ(area, c.Expected);
    }
}

} // namespace
} // namespace squelbo
