/*
 * Checks how input scripts turn text into timed changes. Parse takes the text and a source name
 * and gives an Outcome that holds either a script, whose entries pair a frame with a change, or an
 * error beginning with that name. Two tables run single lines through it, one of lines to accept
 * and one of lines to refuse. The tests after them cover what spans several lines, such as
 * relative frames and time order, then overlong words, the scaling of points to a screen, and
 * Load, which reads the text from disk and uses the path as the source name.
 */
#include "engine/input/InputScript.h"

#include "engine/storage/Files.h"
#include "engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace engine {
namespace {

using Script = InputScript;

// The flag beside each number tells whether it is a fraction of the screen. With false, Resolve
// returns the number unscaled.
Script::Point Pixels(float x, float y) { return {{x, false}, {y, false}}; }
// With true, the number is multiplied by the screen size, so OfScreen(0.5f, 0.25f) on a 1280 by
// 720 screen means (640, 180).
Script::Point OfScreen(float x, float y) { return {{x, true}, {y, true}}; }

// One accepted line with the frame and change it must give. Expected is compared as a whole, so
// both the kind of change and its fields have to match.
struct GoodLine {
    const char* Text;
    int Frame;
    Script::Change Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodLine. Without it a failing row would be shown as raw bytes instead of its text.
void PrintTo(const GoodLine& line, std::ostream* out) { *out << line.Text; }

class InputScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(InputScriptGoodLine, ReadsAsTheChangeItNames) {
    const Script::Outcome parsed = Script::Parse(GetParam().Text, "s.txt");
    // An ASSERT is needed here and on the size below: the later lines dereference the script and
    // index its first entry, which must not happen when either check fails.
    ASSERT_TRUE(parsed.Script) << parsed.Error;
    ASSERT_EQ(parsed.Script->Entries().size(), 1u);
    EXPECT_EQ(parsed.Script->Entries()[0].Frame, GetParam().Frame);
    EXPECT_EQ(parsed.Script->Entries()[0].What, GetParam().Expected);
}

// Besides one or more rows per command, the table pins the number and spacing rules. A press
// without a number means button 0, 1e3 reads as 1000, the two coordinates of a point may mix
// pixels and fractions, and a run of spaces inside a joypad name becomes one. The "+14" row gives
// frame 14 because a relative frame on the first line counts from 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptGoodLine,
    ::testing::Values(
        GoodLine{"1 move 640 360", 1, Script::Move{Pixels(640, 360)}},
        GoodLine{"2 move 0.5w 0.25h", 2, Script::Move{OfScreen(0.5f, 0.25f)}},
        GoodLine{"3 move 0.5w 100", 3, Script::Move{{{0.5f, true}, {100, false}}}},
        GoodLine{"4 press", 4, Script::MouseButton{0, true}},
        GoodLine{"4 press 2", 4, Script::MouseButton{2, true}},
        GoodLine{"4 release 1", 4, Script::MouseButton{1, false}},
        GoodLine{"5 tap -10 1e3", 5, Script::Tap{Pixels(-10, 1000)}},
        GoodLine{"6 drag 30 0 0 100 0.5h", 6, Script::Drag{30, {Pixels(0, 0), {{100, false}, {0.5f, true}}}}},
        GoodLine{"7 key down Escape", 7, Script::Key{KeyCode::Escape, true}},
        GoodLine{"7 key up DownArrow", 7, Script::Key{KeyCode::DownArrow, false}},
        GoodLine{"8 axis Horizontal -1", 8, Script::Axis{"Horizontal", -1}},
        GoodLine{"8 axis Trigger 0.5", 8, Script::Axis{"Trigger", 0.5f}},
        GoodLine{"9 button down Fire", 9, Script::Button{"Fire", true}},
        GoodLine{"9 button up Fire", 9, Script::Button{"Fire", false}},
        GoodLine{"10 joypad connect Xbox 360   Controller", 10, Script::Joypad{"Xbox 360 Controller", true}},
        GoodLine{"10 joypad disconnect Pad", 10, Script::Joypad{"Pad", false}},
        GoodLine{"11 touch 9 canceled 1w 0h", 11, Script::Finger{9, TouchPhase::Canceled, OfScreen(1, 0)}},
        GoodLine{"11 touch 0 stationary 5 6", 11, Script::Finger{0, TouchPhase::Stationary, Pixels(5, 6)}},
        GoodLine{"12 multitouch off", 12, Script::MultiTouch{false}},
        GoodLine{"\t 13   tap 1 2   # the rest is a comment\r", 13, Script::Tap{Pixels(1, 2)}},
        GoodLine{"+14 tap 1 2", 14, Script::Tap{Pixels(1, 2)}},
        // The limits themselves.
        GoodLine{"1000000000 tap 1000000 -1000000h", 1000000000, Script::Tap{{{1000000, false}, {-1000000, true}}}},
        GoodLine{"1 drag 1000000000 0 0 1 1", 1, Script::Drag{1000000000, {Pixels(0, 0), Pixels(1, 1)}}}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

// One refused line. Says is a fragment that the message must contain, so a row can pin the telling
// part without repeating the whole text.
struct BadLine {
    const char* Text;
    const char* Says;
};

void PrintTo(const BadLine& line, std::ostream* out) { *out << line.Text; }

class InputScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLine, IsOneErrorNamingTheSourceAndLine) {
    const Script::Outcome parsed = Script::Parse(std::string("1 tap 1 1\n\n# a comment\n") + GetParam().Text, "s.txt");
    ASSERT_FALSE(parsed.Script);
    EXPECT_TRUE(parsed.Error.starts_with("s.txt:4: ")) << parsed.Error;
    EXPECT_NE(parsed.Error.find(GetParam().Says), std::string::npos) << parsed.Error;
    // The message has to fit on one line, even though the text it complains about has several.
    EXPECT_EQ(parsed.Error.find('\n'), std::string::npos) << parsed.Error;
}

// The frame rows probe both ends of the range. "+1000000000" fails because the line above it is at
// frame 1, which makes the sum 1000000001, one past the limit. Command words are case-sensitive,
// so 'Tap' is refused, and the suffixes are tied to their axis: w belongs to x and h to y. The
// rows with 'nan' and 'inf' keep values that are not finite out of coordinates and axes.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    ::testing::Values(BadLine{"0 tap 1 1", "'0' is not a frame from 1 to 1000000000"},
                      BadLine{"1000000001 tap 1 1", "is not a frame"},
                      BadLine{"99999999999999999999 tap 1 1", "is not a frame"},
                      BadLine{"-1 tap 1 1", "is not a frame"},
                      BadLine{"1.5 tap 1 1", "is not a frame"},
                      BadLine{"++2 tap 1 1", "is not a frame"},
                      BadLine{"+1000000000 tap 1 1", "is not a frame"},
                      BadLine{"tap 1 1", "'tap' is not a frame"},
                      BadLine{"5", "a frame needs a change after it (move, press,"},
                      BadLine{"5 hop 1 1", "'hop' is not a change"},
                      BadLine{"5 Tap 1 1", "'Tap' is not a change"},
                      BadLine{"5 tap 1", "tap: needs a y; write 'tap X Y'"},
                      BadLine{"5 tap 1 2 3", "'3' is one value too many"},
                      BadLine{"5 tap nan 1", "'nan' is not an x from -1000000 to 1000000"},
                      BadLine{"5 tap 1 inf", "'inf' is not a y"},
                      BadLine{"5 tap 1e7 1", "'1e7' is not an x"},
                      BadLine{"5 tap 1 1e99999", "is not a y"},
                      BadLine{"5 tap 0.5h 1", "'0.5h' is an x: pixels, or a fraction such as '0.5w'"},
                      BadLine{"5 tap 1 0.5w", "'0.5w' is a y"},
                      BadLine{"5 tap w 1", "'w' is not an x"},
                      BadLine{"5 press 3", "'3' is not a mouse button from 0 to 2"},
                      BadLine{"5 release -1", "is not a mouse button"},
                      BadLine{"5 drag 0 1 1 2 2", "'0' is not a duration in frames from 1 to 1000000000"},
                      BadLine{"5 drag 10 1 1", "needs at least two points"},
                      BadLine{"5 drag 10 1 1 2", "needs a y"},
                      BadLine{"5 drag", "needs a duration in frames"},
                      BadLine{"5 key down Esc", "'Esc' is not a key (Escape, Space, Return,"},
                      BadLine{"5 key press Escape", "'press' is not down or up"},
                      BadLine{"5 axis Horizontal 1.5", "'1.5' is not a value from -1 to 1"},
                      BadLine{"5 axis Vertical nan", "is not a value"},
                      BadLine{"5 axis Sideways 0", "'Sideways' is not an axis (Horizontal, Vertical, Trigger)"},
                      BadLine{"5 button down Jump", "'Jump' is not a button (Fire)"},
                      BadLine{"5 joypad connect", "needs a joypad name"},
                      BadLine{"5 touch 10 began 1 1", "'10' is not a finger from 0 to 9"},
                      BadLine{"5 touch 0 lifted 1 1", "'lifted' is not a touch phase"},
                      BadLine{"5 multitouch maybe", "'maybe' is not on or off"}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(InputScriptTest, RelativeFramesCountFromTheLineAbove) {
    // The frames work out as 0 + 2 = 2, then 5 as written, then 5 + 10 = 15, then 15 + 0 = 15. Two
    // lines may therefore share a frame.
    const Script::Outcome parsed = Script::Parse("+2 tap 1 1\n5 tap 1 1\n+10 press\n+0 release\n", "s.txt");
    ASSERT_TRUE(parsed.Script) << parsed.Error;
    std::vector<int> frames;
    for (const Script::Entry& entry : parsed.Script->Entries()) {
        frames.push_back(entry.Frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 5, 15, 15}));
    // With no line above, counting starts at 0, so "+0" would mean frame 0, which is below the
    // first valid frame.
    EXPECT_FALSE(Script::Parse("+0 tap 1 1", "s.txt").Script) << "the first frame is 1";
    // The sum is checked against the limit too, not just the number written after the plus sign.
    EXPECT_FALSE(Script::Parse("1000000000 tap 1 1\n+1 tap 1 1", "s.txt").Script);
    // Equal frames are fine but going back is an error, reported at the later line and naming both
    // frames.
    EXPECT_EQ(Script::Parse("5 tap 1 1\n1 tap 1 1", "s.txt").Error,
              "s.txt:2: frame 1 comes before frame 5 of the line above; lines go in time order");
}

TEST(InputScriptTest, BlankAndCommentOnlyTextIsAnEmptyScriptAndAByteOrderMarkOrCrLfChangeNothing) {
    // Having nothing to do is valid: the parse succeeds with no entries, so callers can't take an
    // empty list for a failure.
    for (const char* text : {"", "\n\n", "# nothing yet\n   \t\n"}) {
        const Script::Outcome parsed = Script::Parse(text, "s.txt");
        ASSERT_TRUE(parsed.Script) << parsed.Error;
        EXPECT_TRUE(parsed.Script->Entries().empty());
    }
    // The literal is split after the byte order mark because a hex escape takes in as many hex
    // digits as follow it. Written together, the '1' would become part of the last escape.
    const Script::Outcome parsed = Script::Parse("\xEF\xBB\xBF" "1 tap 1 1\r\n2 key down Escape\r\n", "s.txt");
    ASSERT_TRUE(parsed.Script) << parsed.Error;
    EXPECT_EQ(parsed.Script->Entries().size(), 2u);
}

TEST(InputScriptTest, HostileWordsAreQuotedShortAndWithoutControlCharacters) {
    // An escape sequence followed by 100000 letters stands where the command should be, so the
    // error has to quote it.
    const std::string word = "\x01\x1b[2J" + std::string(100000, 'x');
    const Script::Outcome parsed = Script::Parse("5 " + word + " 1 1", "s.txt");
    ASSERT_FALSE(parsed.Script);
    // The size of the message must not grow with the input. The quoted word is cut, and the dots
    // before the closing quote, checked below, show that it was.
    EXPECT_LT(parsed.Error.size(), 200u) << parsed.Error;
    EXPECT_EQ(parsed.Error.find('\x01'), std::string::npos);
    EXPECT_EQ(parsed.Error.find('\x1b'), std::string::npos);
    EXPECT_NE(parsed.Error.find("...'"), std::string::npos) << parsed.Error;

    // A long line of valid points is just a long drag.
    std::string points;
    // Each pass adds one x and y pair, giving 10000 points on a single line. The length of a line
    // is no error in itself, only a word that cannot be read.
    for (int i = 0; i < 10000; ++i) {
        points += " 1 2";
    }
    const Script::Outcome longDrag = Script::Parse("1 drag 5" + points, "s.txt");
    ASSERT_TRUE(longDrag.Script) << longDrag.Error;
    EXPECT_EQ(std::get<Script::Drag>(longDrag.Script->Entries()[0].What).Path.size(), 10000u);
}

TEST(InputScriptTest, PointsResolveAgainstTheScreenPerCoordinate) {
    // x scales with the width and y with the height: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ((Script::Point{{0.5f, true}, {0.25f, true}}.Resolve({1280, 720})), Vector2(640, 180));
    // The flag counts per coordinate, so x becomes 0.5 * 320 = 160 while y stays at 10 pixels.
    EXPECT_EQ((Script::Point{{0.5f, true}, {10, false}}.Resolve({320, 240})), Vector2(160, 10));
    EXPECT_EQ(Pixels(7, 8).Resolve({320, 240}), Vector2(7, 8));
}

TEST(InputScriptTest, LoadNamesTheFileInItsErrors) {
    test::TempFolder folder;
    ASSERT_TRUE(Files::WriteAll(folder / "good.txt", "10 tap 0.5w 0.5h\n"));
    const Script::Outcome good = Script::Load(folder / "good.txt");
    ASSERT_TRUE(good.Script) << good.Error;
    EXPECT_EQ(good.Script->Entries().size(), 1u);

    ASSERT_TRUE(Files::WriteAll(folder / "bad.txt", "10 tap 0.5w 0.5h\n11 tap\n"));
    // The prefix is the full path as given to Load, followed by the line number, here 2 for the
    // incomplete tap.
    EXPECT_EQ(Script::Load(folder / "bad.txt").Error, folder / "bad.txt" + ":2: tap: needs an x; write 'tap X Y'");

    EXPECT_EQ(Script::Load(folder / "missing.txt").Error,
              "cannot read the input script '" + (folder / "missing.txt") + "': No such file or directory");
    // A folder gets its own wording instead of a general read error.
    EXPECT_EQ(Script::Load(folder.Path()).Error,
              "cannot read the input script '" + folder.Path() + "': it is a folder");

    // One byte over the limit. The content is nothing but newlines, which would parse as an empty
    // script, so the size alone can cause the failure.
    ASSERT_TRUE(Files::WriteAll(folder / "huge.txt", std::string(Script::MaxFileBytes + 1, '\n')));
    EXPECT_NE(Script::Load(folder / "huge.txt").Error.find("it is longer than 1024 KiB"), std::string::npos);
    ASSERT_TRUE(Files::WriteAll(folder / "limit.txt", std::string(Script::MaxFileBytes, '\n')));
    // A file of exactly MaxFileBytes still loads, so the limit is inclusive.
    EXPECT_TRUE(Script::Load(folder / "limit.txt").Script);
}

} // namespace
} // namespace engine
