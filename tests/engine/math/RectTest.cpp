/*
 * Checks Rect, built from a minimum corner and a size, against small cases worked out by hand.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, EdgesCentreAndSize) {
    const Rect rect(1, 2, 4, 6);
    EXPECT_EQ(rect.XMin(), 1.0f);
    EXPECT_EQ(rect.YMin(), 2.0f);
    EXPECT_EQ(rect.XMax(), 5.0f);
    EXPECT_EQ(rect.YMax(), 8.0f);
    EXPECT_EQ(rect.Center(), Vector2(3, 5));
    EXPECT_EQ(rect.Size(), Vector2(4, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), rect);
}

TEST(RectTest, ContainsIncludesTheMinimumEdgesOnly) {
    const Rect rect(0, 0, 10, 5);
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_TRUE(rect.Contains({9.99f, 4.99f}));
    EXPECT_FALSE(rect.Contains({10, 2}));
    EXPECT_FALSE(rect.Contains({2, 5}));
    EXPECT_FALSE(rect.Contains({-0.01f, 2}));
}

// Touching is not overlapping: {10, 0, 5, 5} begins at x = 10 where rect ends, and {0, -5, 10, 5}
// ends at y = 0 where rect begins, so the shared area is zero in both.
TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(rect.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(rect.Overlaps({10, 0, 5, 5}));
    EXPECT_FALSE(rect.Overlaps({0, -5, 10, 5}));
    EXPECT_FALSE(rect.Overlaps({20, 20, 1, 1}));
}

} // namespace
} // namespace engine
