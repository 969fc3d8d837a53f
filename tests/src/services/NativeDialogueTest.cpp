/*
 * Checks a native dialogue wrapper that shows one dialogue at a time, using a fake that can be
 * pressed or made to fail. A press does not run the callback directly: it is held until a frame
 * runs, by which time the dialogue counts as closed. A failed show still calls back once a frame
 * has run, so the caller hears back either way.
 */
#include "services/NativeDialogue.h"

#include "engine/test/FakeDialog.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squelbo {
namespace {

using engine::LogLevel;

class NativeDialogueTest : public ::testing::Test {
protected:
    engine::test::LogCapture log;
    engine::test::Harness harness;
    std::shared_ptr<engine::test::FakeDialog> dialog = engine::test::FakeDialog::Install();
};

// A second dialogue over the first is refused with the game's own warning and nothing from the
// engine; the first stays up, its callback untouched.
TEST_F(NativeDialogueTest, ASecondShowIsRefusedWhileOneIsUp) {
    std::vector<std::string> pressed;
    ASSERT_TRUE(NativeDialogue::Show("Title", "Message", "", [&] { pressed.emplace_back("first"); }));
    EXPECT_TRUE(NativeDialogue::IsShowing());
    EXPECT_EQ(dialog->Shown()->ButtonText, "OK") << "an empty button";

    EXPECT_FALSE(NativeDialogue::Show("Other", "Other", "Go", [&] { pressed.emplace_back("second"); }));
    const std::vector<engine::LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, LogLevel::Warning);
    EXPECT_EQ(entries[0].Message, "NativeDialogue.Show ignored because a native dialogue is already showing.");
    EXPECT_EQ(dialog->ShownCount(), 1);
    EXPECT_EQ(dialog->Shown()->Title, "Title");

    ASSERT_TRUE(dialog->Press());
    // The press is delivered in this frame. Just the first callback runs, since the refused show
    // never keeps its own.
    harness.RunFrames(1);
    EXPECT_EQ(pressed, std::vector<std::string>{"first"});
    EXPECT_FALSE(NativeDialogue::IsShowing());
}

TEST_F(NativeDialogueTest, AFailedShowLogsItsReasonAndStillCallsBack) {
    dialog->FailNextShow("no window");
    int pressed = 0;
    // Show returns true although the dialogue could not be put up: the callback will still come,
    // and that is what the result tells a caller waiting for it.
    EXPECT_TRUE(NativeDialogue::Show("Title", "Message", "Retry", [&] { ++pressed; }));
    const std::vector<engine::LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u) << "the engine adds no line of its own";
    EXPECT_EQ(entries[0].Level, LogLevel::Error);
    EXPECT_EQ(entries[0].Message, "NativeDialogue failed to show a native dialogue: no window");
    EXPECT_FALSE(NativeDialogue::IsShowing());
    harness.RunFrames(1);
    EXPECT_EQ(pressed, 1);
}

// The press reaches the game on the main thread once the dialogue counts as closed, so the
// callback can put up the next one.
TEST_F(NativeDialogueTest, TheCallbackMayShowTheNextDialogue) {
    // Starts as true, the opposite of what the callback should see, so a callback that never ran
    // could not pass unnoticed.
    bool showingInCallback = true;
    bool shownAgain = false;
    // The lambda captures locals by reference, which holds because the frame that runs it comes
    // before the test ends.
    ASSERT_TRUE(NativeDialogue::Show("First", "", "Next", [&] {
        showingInCallback = NativeDialogue::IsShowing();
        shownAgain = NativeDialogue::Show("Second", "", "Done", {});
    }));
    ASSERT_TRUE(dialog->Press());
    EXPECT_FALSE(shownAgain) << "not on the pressing thread's call";
    harness.RunFrames(1);
    EXPECT_FALSE(showingInCallback);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(dialog->Shown()->Title, "Second");
    EXPECT_TRUE(NativeDialogue::IsShowing());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    log.ExpectNoErrors();
}

} // namespace
} // namespace squelbo
