/*
 * Checks a height map that follows the ball: a window of cells in the world, kept in a buffer that
 * wraps round as the window moves. Moving shifts the first column and row, while finger prints and
 * gouge sections lower the heights. Changed cells gather into one dirty rectangle, which
 * NotifyChange or a completed gouge section reports to listeners and then empties. The change
 * event is static, so a test that listens must hold its connection while it counts notifications.
 * Flat ground reads 1, and the expected cells follow from 51.2 cells a metre.
 */
#include "hill/SurfaceHeightMap.h"

#include "src/hill/HeightMapAreaPrinter.h"

#include "gouge/GougeSection.h"

#include "engine/render/Texture.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;
using engine::Rect;
using engine::Texture;
using engine::Vector3;

// The side of a cell in metres, about 0.0195. HeightsPerMeter has to be a floating-point value
// here, because an integer would turn this division into 0.
constexpr float Cell = 1 / SurfaceHeightMap::HeightsPerMeter;
// Where the ball sits in the window, in metres from the window's origin.
const Vector3 TumbixOffset{10.5f, 0, 3};

// The tolerance of 1e-5 m is about a two-thousandth of a cell: it absorbs the rounding in offsets
// built from multiples of Cell, yet a shift by a single cell still fails.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << actual;
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << actual;
    EXPECT_NEAR(actual.width, expected.width, 1e-5f) << actual;
    EXPECT_NEAR(actual.height, expected.height, 1e-5f) << actual;
}

// Puts the heights in the red channel and leaves the other two at 0. Row j = 0 is the one that
// lands on the stamp's lowest map row.
std::shared_ptr<Texture> Stamp(int width, int height, const std::function<float(int, int)>& red) {
    std::shared_ptr<Texture> texture = Texture::Create("Stamp", width, height);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            texture->SetPixel(i, j, engine::Colour(red(i, j), 0, 0));
        }
    }
    return texture;
}

// Half of a width of 1 is 0 in whole numbers, so this stamp presses just the cell it is centred
// on.
std::shared_ptr<Texture> Dot(float red) {
    return Stamp(1, 1, [red](int, int) { return red; });
}

// A 3 x 5 stamp: red 0.3 + 0.1 across + 0.02 up, its top row 1.
float TallStampRed(int i, int j) {
    // Below the top row no two pixels share a red, so a stamp laid down flipped or a cell off
    // fails the comparison. Pixel (2, 3), for instance, is 0.3 + 0.2 + 0.06 = 0.56.
    return j == 4 ? 1 : 0.3f + 0.1f * static_cast<float>(i) + 0.02f * static_cast<float>(j);
}

std::shared_ptr<Texture> TallStamp() { return Stamp(3, 5, TallStampRed); }

// One call of the change event. World is in metres, with the rectangle's y holding the world's z;
// Area is the same patch as window column, row, width and height in cells.
struct Notification {
    Rect World;
    HeightMapArea Area;
};

class SurfaceHeightMapTest : public ::testing::Test {
protected:
    // The handler captures this, so keep the returned connection in a local of the test: it then
    // ends before the fixture and its vector do. Letting it go also stops the listening, which the
    // NotifyChange test relies on.
    engine::ScopedConnection Listen() {
        return SurfaceHeightMap::SurfaceHeightsChangedEvent.SubscribeScoped(
            [this](Rect world, HeightMapArea area) { _notifications.push_back({world, area}); });
    }

    // GetHeight wraps its indices, so a position outside the window reads some unrelated cell
    // instead of failing. Ask only about places the window covers.
    float HeightAt(Vector3 world) const {
        const SurfaceHeightMap::MapIndex cell = _map.WorldPosToMapIndex(world);
        return _map.GetHeight(cell.X, cell.Y);
    }

    SurfaceHeightMap _map;
    std::vector<Notification> _notifications;
};

TEST_F(SurfaceHeightMapTest, ResetCentresTheWindowOnThePositionAndFlattensIt) {
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea::Empty);
    for (const Vector3 position : {Vector3(0, 0, 0), Vector3(100, 0, 50), Vector3(-3.25f, 0, 1200)}) {
        SCOPED_TRACE(::testing::PrintToString(position));
        // One mark lies under the ball and the other in the last row, 818, so a reset that
        // flattened only the ball's surroundings would be caught.
        _map.SetHeight(538, 154, 0.5f);
        _map.SetHeight(0, 818, 0.25f);
        _map.ResetAroundTumbix(position);
        // At z = 1197 neighbouring floats are about 1.2e-4 apart, so for the last position this
        // amounts to an exact comparison of z.
        ExpectNear(_map.WorldOffest(), position - TumbixOffset);
        ExpectNear(_map.LastTumbixPos(), position);
        // 10.5 x 51.2 = 537.6 and 3 x 51.2 = 153.6 round to 538 and 154, so the ball's cell is the
        // same wherever the window is reset.
        EXPECT_EQ(_map.WorldPosToMapIndex(position), (SurfaceHeightMap::MapIndex{538, 154}));
        EXPECT_EQ(_map.GetHeight(538, 154), SurfaceHeightMap::InitialHeight);
        EXPECT_EQ(_map.GetHeight(0, 818), SurfaceHeightMap::InitialHeight);
        EXPECT_EQ(_map.DirtyArea(), HeightMapArea::Empty);
    }
}

TEST_F(SurfaceHeightMapTest, CellsOutsideTheWindowWrapRoundIt) {
    // Column -1 becomes the last column and row Length becomes row 0. The dirty area at the end
    // holds the wrapped cell, not the indices passed in.
    _map.SetHeight(-1, SurfaceHeightMap::Length, 0.5f);
    EXPECT_EQ(_map.GetHeight(SurfaceHeightMap::Width - 1, 0), 0.5f);
    // The largest int must wrap without overflowing. Whichever column it lands on, row 1 was never
    // written and reads flat.
    EXPECT_EQ(_map.GetHeight(std::numeric_limits<int>::max(), 1), 1);
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea(SurfaceHeightMap::Width - 1, 0, 1, 1));
}

// The window's origin is at (-10.5, 0, -3); 0.5 / 51.2 m is exactly half a cell.
TEST_F(SurfaceHeightMapTest, WorldPosToMapIndexRoundsHalfACellUp) {
    struct Case {
        Vector3 World;
        SurfaceHeightMap::MapIndex Cell;
    };
    const float half = 0.5f * Cell;
    // Halves go up on either side of zero: +0.5 gives 1 and -0.5 gives 0, not -1. The world's y
    // plays no part. The result is neither wrapped nor clamped: the last row is 21 x 51.2 = 1075.2
    // and 16 x 51.2 = 819.2, one past the last column and row.
    const Case cases[] = {
        {{-10.5f, 0, -3}, {0, 0}},
        {{-10.5f + half, 5, -3 + half}, {1, 1}},
        {{-10.5f - half, 0, -3 - half}, {0, 0}},
        {{-10.52f, 0, -3.02f}, {-1, -1}},
        {{0, 0, 0}, {538, 154}},
        {{1, 0, 1}, {589, 205}},
        {{10.5f, 0, 13}, {SurfaceHeightMap::Width, SurfaceHeightMap::Length}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.World));
        const SurfaceHeightMap::MapIndex cell = _map.WorldPosToMapIndex(c.World);
        EXPECT_EQ(cell.X, c.Cell.X);
        EXPECT_EQ(cell.Y, c.Cell.Y);
    }
}

TEST_F(SurfaceHeightMapTest, MoveWithTumbixRoundsTheShiftHalfToEven) {
    struct Case {
        float Cells;
        bool DownTheHill;
        int Shift;
    };
    // Halves go to the even number here, unlike in WorldPosToMapIndex: 2.5 cells shift by 2 and
    // -1.5 by -2, where rounding up would give 3 and -1.
    const Case cases[] = {
        {0.5f, false, 0}, {1.5f, false, 2}, {2.5f, false, 2}, {-0.5f, false, 0}, {-1.5f, false, -2},
        {2.5f, true, 2},  {-1.5f, true, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Cells << (c.DownTheHill ? " down" : " across"));
        // A fresh map starts with its first column and row at 0, so the first index read below is
        // the shift alone.
        SurfaceHeightMap map;
        const float metres = c.Cells * Cell;
        map.MoveWithTumbix(c.DownTheHill ? Vector3(0, 0, metres) : Vector3(metres, 0, 0));
        // The first column and row stay inside the buffer, so a shift of -2 across reads as 1075 -
        // 2 = 1073.
        const int wrapped = c.Shift < 0 ? c.Shift + (c.DownTheHill ? SurfaceHeightMap::Length : SurfaceHeightMap::Width)
                                        : c.Shift;
        EXPECT_EQ(c.DownTheHill ? map.FirstRow() : map.FirstColumn(), wrapped);
        EXPECT_EQ(c.DownTheHill ? map.FirstColumn() : map.FirstRow(), 0);
        // The offset moves by the rounded cells and not by the metres travelled, which keeps the
        // cells aligned with the heights already stored.
        const Vector3 shift = c.DownTheHill ? Vector3(0, 0, c.Shift * Cell) : Vector3(c.Shift * Cell, 0, 0);
        ExpectNear(map.WorldOffest(), -TumbixOffset + shift);
    }
}

// Heights keep their place in the world while the window wraps round the buffer both ways;
// the cells that come into the window are flat, whatever their buffer cell held before.
TEST_F(SurfaceHeightMapTest, MoveWithTumbixKeepsHeightsInPlaceAndClearsWhatEnters) {
    _map.SetHeight(1000, 800, 0.25f);
    _map.SetHeight(600, 400, 0.75f);
    _map.SetHeight(5, 400, 0.5f); // leaves across
    _map.SetHeight(600, 5, 0.5f); // leaves up the hill
    // The area is the box round the four cells: columns 5 to 1000 make 996 and rows 5 to 800 make
    // 796.
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea(5, 5, 996, 796));

    // 77 cells across and 60 down.
    _map.MoveWithTumbix(Vector3(77 * Cell, 0, 60 * Cell));
    EXPECT_EQ(_map.FirstColumn(), 77);
    EXPECT_EQ(_map.FirstRow(), 60);
    ExpectNear(_map.WorldOffest(), Vector3(-10.5f + 77 * Cell, 0, -3 + 60 * Cell));
    ExpectNear(_map.LastTumbixPos(), Vector3(77 * Cell, 0, 60 * Cell));
    // A height's window cell drops by the shift: 1000 - 77 = 923 and 800 - 60 = 740.
    EXPECT_EQ(_map.GetHeight(923, 740), 0.25f);
    EXPECT_EQ(_map.GetHeight(523, 340), 0.75f);
    // Their buffer cells came back in on the far side.
    EXPECT_EQ(_map.GetHeight(5 - 77 + SurfaceHeightMap::Width, 340), 1);
    EXPECT_EQ(_map.GetHeight(523, 5 - 60 + SurfaceHeightMap::Length), 1);
    // The changed cells follow their heights; the part that left the window is dropped.
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea(0, 0, 924, 741));

    // 150 cells back across: the first column wraps below 0.
    _map.MoveWithTumbix(Vector3((77 - 150) * Cell, 0, 60 * Cell));
    // 77 - 150 = -73, and adding the width of 1075 gives 1002.
    EXPECT_EQ(_map.FirstColumn(), 77 - 150 + SurfaceHeightMap::Width);
    EXPECT_EQ(_map.FirstRow(), 60);
    EXPECT_EQ(_map.GetHeight(1073, 740), 0.25f);
    EXPECT_EQ(_map.GetHeight(673, 340), 0.75f);
    // The area moves 150 columns along with its heights and now spans 150 to 1073. That is still
    // inside the window, so nothing is cut off this time.
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea(150, 0, 924, 741));
    // These 150 columns have just come in. They reuse buffer cells that left on the other side, so
    // they have to be flat in all rows.
    for (int y = 0; y < SurfaceHeightMap::Length; ++y) {
        for (int x = 0; x < 150; ++x) {
            ASSERT_EQ(_map.GetHeight(x, y), 1) << x << ", " << y;
        }
    }

    // A stamp over the buffer's last column and row lands whole: window column 73 and row 759
    // are the buffer's first.
    ASSERT_TRUE(_map.AddFingerPrint(73, 758, TallStamp()));
    // With the first column at 1002 and the first row at 60, window columns 72 to 74 are buffer
    // columns 1074, 0 and 1, and rows 757 to 761 are 817, 818, 0, 1 and 2.
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(_map.GetHeight(72 + i, 757 + j), TallStampRed(i, j)) << i << ", " << j;
        }
    }
    EXPECT_EQ(_map.GetHeight(71, 757), 1);
    EXPECT_EQ(_map.GetHeight(75, 757), 1);
}

TEST_F(SurfaceHeightMapTest, SetTumbixPositionFollowsAfterAMetreAndStartsAfreshBeyondTen) {
    struct Case {
        const char* Name;
        Vector3 Position;
        Vector3 Offset, Last;
        bool StampKept;
    };
    // Distance ignores height: the first row is sqrt(0.81 + 0.09), about 0.95 m, despite its y of
    // 7. Exactly 1 m still leaves the map alone and exactly 10 m still moves it. For 1.5 m, 76.8
    // cells round to 77 in the offset, while the last position keeps the unrounded 1.5. The final
    // row is 11.3 m away although neither axis reaches ten.
    const Case cases[] = {
        {"within a metre, height aside", {0.9f, 7, 0.3f}, {-10.5f, 0, -3}, {0, 0, 0}, true},
        {"exactly a metre", {1, 0, 0}, {-10.5f, 0, -3}, {0, 0, 0}, true},
        {"a metre and a half down", {0, 2, 1.5f}, {-10.5f, 0, -3 + 77 * Cell}, {0, 0, 1.5f}, true},
        {"exactly ten metres", {10, 0, 0}, {-0.5f, 0, -3}, {10, 0, 0}, true},
        {"beyond ten metres", {8, 3, -8}, {-2.5f, 0, -11}, {8, 0, -8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SurfaceHeightMap map;
        map.SetHeight(538, 154, 0.5f); // under the ball at the origin
        map.SetTumbixPosition(c.Position);
        ExpectNear(map.WorldOffest(), c.Offset);
        ExpectNear(map.LastTumbixPos(), c.Last);
        // The mark is looked up by its world position because its window cell changes: after 10 m,
        // or 512 cells, it sits at column 538 - 512 = 26.
        const SurfaceHeightMap::MapIndex origin = map.WorldPosToMapIndex(Vector3::Zero);
        EXPECT_EQ(map.GetHeight(origin.X, origin.Y), c.StampKept ? 0.5f : 1);
    }
}

TEST_F(SurfaceHeightMapTest, AddFingerPrintPressesTheRedChannelInWhereItIsLower) {
    _map.SetHeight(101, 202, 0.2f);
    // Empties the dirty area, so that the one checked at the end comes from the stamp alone.
    _map.NotifyChange();

    EXPECT_TRUE(_map.AddFingerPrint(100, 200, TallStamp()));
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Cell (101, 202) lies under pixel (2, 3), whose red of 0.56 is above the 0.2 already
            // there, so the deeper height stays.
            const float expected = (i == 2 && j == 3) ? 0.2f : TallStampRed(i, j);
            EXPECT_FLOAT_EQ(_map.GetHeight(99 + i, 199 + j), expected) << i << ", " << j;
        }
    }
    // The top row left everything as it was.
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea(99, 199, 3, 4));
}

// The corner is the centre less half the width on both axes; the stamp must lie wholly inside.
TEST_F(SurfaceHeightMapTest, AddFingerPrintChangesNothingUnlessTheStampFits) {
    struct Case {
        int X, Y;
        bool Fits;
    };
    // For 3 x 5 the half width is 1, so centre (1, 1) puts the corner at (0, 0). Row 815 ends
    // exactly at 814 + 5 = 819, the window's length, and 816 goes past it. Taking 1 from the
    // smallest int would overflow, and that centre has to be refused as well.
    const Case cases[] = {
        {1, 1, true},     {0, 1, false},    {1, 0, false},   {1073, 1, true},
        {1074, 1, false}, {1, 815, true},   {1, 816, false}, {1, 817, false},
        {std::numeric_limits<int>::min(), 1, false},
    };
    const std::shared_ptr<Texture> stamp = TallStamp();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << ", " << c.Y);
        SurfaceHeightMap map;
        EXPECT_EQ(map.AddFingerPrint(c.X, c.Y, stamp), c.Fits);
        EXPECT_EQ(map.DirtyArea() == HeightMapArea::Empty, !c.Fits);
    }
}

TEST_F(SurfaceHeightMapTest, AddFingerPrintReadsAnotherOrAChangedStampAgain) {
    const std::shared_ptr<Texture> first = Dot(0.5f);
    EXPECT_TRUE(_map.AddFingerPrint(10, 10, first));
    EXPECT_TRUE(_map.AddFingerPrint(11, 10, Dot(0.25f)));
    // The same texture object now holds another pixel. The map must press 0.125 for it and not the
    // 0.5 it read on first use.
    first->SetPixel(0, 0, engine::Colour(0.125f, 0, 0));
    first->Apply();
    EXPECT_TRUE(_map.AddFingerPrint(12, 10, first));
    EXPECT_EQ(_map.GetHeight(10, 10), 0.5f);
    EXPECT_EQ(_map.GetHeight(11, 10), 0.25f);
    EXPECT_EQ(_map.GetHeight(12, 10), 0.125f);
}

TEST_F(SurfaceHeightMapTest, AStampWithoutPixelsChangesNothingWithAWarning) {
    engine::test::LogCapture log;
    const engine::ScopedConnection listening = Listen();
    // Made from a name and a size instead of through Create, so there are no pixels to read; the
    // name must appear in the warning.
    const auto fromFile = std::make_shared<Texture>("Gouges/Bump", 26, 26);
    // Two stamps, one of them a null pointer, each go through both calls, which makes the four
    // warnings counted below.
    for (const std::shared_ptr<Texture>& stamp : {fromFile, std::shared_ptr<Texture>()}) {
        EXPECT_FALSE(_map.AddFingerPrint(538, 154, stamp));
        _map.AddGougeSection(GougeSection({0, 0, 0}, {0, 0, 1}, stamp));
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Gouges/Bump"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea::Empty);
    EXPECT_EQ(_map.GetHeight(538, 154), 1);
    EXPECT_TRUE(_notifications.empty());
}

// A one-cell stamp from the ball's place 1 m down the hill: points every 0.04 m, 2.048 cells
// apart, from row 154 to row 203; the end's row, 205, is not pressed.
TEST_F(SurfaceHeightMapTest, AddGougeSectionPressesTwentyFivePointsAndNotifiesOnce) {
    const engine::ScopedConnection listening = Listen();
    _map.AddGougeSection(GougeSection({0, 0, 0}, {0, 0, 1}, Dot(0)));

    int pressed = 0;
    // Points 2.048 cells apart fall in different rows, so counting the rows at 0 counts the
    // points.
    for (int y = 0; y < SurfaceHeightMap::Length; ++y) {
        pressed += _map.GetHeight(538, y) == 0 ? 1 : 0;
    }
    EXPECT_EQ(pressed, 25);
    EXPECT_EQ(HeightAt({0, 0, 0}), 0);
    // The last point is 24 x 0.04 = 0.96 m down: 3.96 x 51.2 = 202.75, which is row 203.
    EXPECT_EQ(HeightAt({0, 0, 0.96f}), 0);
    EXPECT_EQ(HeightAt({0, 0, 1}), 1);

    ASSERT_EQ(_notifications.size(), 1u);
    // Rows 154 to 203 make 50. The box includes the untouched rows between the points.
    EXPECT_EQ(_notifications[0].Area, HeightMapArea(538, 154, 1, 50));
    ExpectNear(_notifications[0].World, Rect(-10.5f + 538 * Cell, -3 + 154 * Cell, Cell, 50 * Cell));
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea::Empty);
}

// Points every 0.8 m: the 18th, at 13.6 m, lies beyond the window's last row (12.99 m).
TEST_F(SurfaceHeightMapTest, AddGougeSectionStopsAtTheFirstPointOffTheMapWithoutNotifying) {
    engine::test::LogCapture log;
    const engine::ScopedConnection listening = Listen();
    _map.AddGougeSection(GougeSection({0, 0, 0}, {0, 0, 20}, Dot(0)));

    // Eight of the 25 points lie off the map, so a single error shows that pressing ends at the
    // first of them.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Gouge point ((0, 0, 13.6)) is outside current heightmap area (-10.5, 0, -3)"));
    // The 17th point, at 12.8 m, is row 809 (15.8 x 51.2 = 808.96). Rows 154 to 809 are the 656
    // still dirty at the end.
    EXPECT_EQ(HeightAt({0, 0, 12.8f}), 0);
    EXPECT_TRUE(_notifications.empty());
    // What was pressed waits for the next notification.
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea(538, 154, 1, 656));
}

TEST_F(SurfaceHeightMapTest, NotifyChangeReportsTheChangedCellsInMetresWhenSomeoneListens) {
    _map.ResetAroundTumbix({100, 0, 50});
    {
        const engine::ScopedConnection listening = Listen();
        _map.SetHeight(10, 20, 0.5f);
        _map.SetHeight(12, 25, 0.5f);
        _map.NotifyChange();
    }
    ASSERT_EQ(_notifications.size(), 1u);
    EXPECT_EQ(_notifications[0].Area, HeightMapArea(10, 20, 3, 6));
    // The window starts at 100 - 10.5 = 89.5 across and 50 - 3 = 47 down; columns 10 to 12 and
    // rows 20 to 25 make 3 x 6 cells.
    ExpectNear(_notifications[0].World, Rect(89.5f + 10 * Cell, 47 + 20 * Cell, 3 * Cell, 6 * Cell));
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea::Empty);

    // The connection ended with the block above. Notifying nobody still empties the dirty area, so
    // a later listener is not handed old changes.
    _map.SetHeight(1, 1, 0.5f);
    _map.NotifyChange();
    EXPECT_EQ(_notifications.size(), 1u);
    EXPECT_EQ(_map.DirtyArea(), HeightMapArea::Empty);
}

} // namespace
} // namespace squelbo
