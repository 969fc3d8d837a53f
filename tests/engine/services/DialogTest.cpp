/*
 * Checks how Dialog shows one dialogue at a time and delivers its button press. A fake stands in
 * for the platform's dialogue, so a test can press the button itself or make the next show fail. A
 * press or a failed show leaves nothing showing and posts the callback to the main queue, where it
 * waits for the next frame. That is why the tests run frames between a press and the check of its
 * effect.
 */
#include "engine/services/Dialog.h"

#include "engine/test/FakeDialog.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace engine::test {
namespace {

TEST(DialogTest, PressRunsTheCallbackOnceAtTheStartOfTheNextFrame) {
    Harness harness;
    auto dialog = FakeDialog::Install();
    int pressed = 0;
    ASSERT_TRUE(Dialog::Show("No connection", "Internet required", "Try again", [&] { ++pressed; }));
    ASSERT_TRUE(dialog->Shown());
    EXPECT_EQ(dialog->Shown()->Title, "No connection");
    EXPECT_EQ(dialog->Shown()->Message, "Internet required");
    EXPECT_EQ(dialog->Shown()->ButtonText, "Try again");
    EXPECT_TRUE(Dialog::IsShowing());
    // Frames alone must not run the callback; it waits for the press.
    harness.RunFrames(2);
    EXPECT_EQ(pressed, 0);
    ASSERT_TRUE(dialog->Press());
    EXPECT_FALSE(Dialog::IsShowing()) << "closed by the press itself";
    EXPECT_EQ(pressed, 0) << "delivered through the main queue";
    EXPECT_FALSE(dialog->Press());
    // The first frame delivers the press, and the other two would expose a second delivery.
    harness.RunFrames(3);
    EXPECT_EQ(pressed, 1);
}

TEST(DialogTest, OneDialogueAtATime) {
    Harness harness;
    auto dialog = FakeDialog::Install();
    LogCapture log;
    ASSERT_TRUE(Dialog::Show("First", "", "", {}));
    EXPECT_FALSE(Dialog::Show("Second", "", "", {}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "another dialogue is showing"));
    EXPECT_EQ(dialog->ShownCount(), 1);
    EXPECT_EQ(dialog->Shown()->ButtonText, "OK") << "an empty button text";
    dialog->Press(); // a missing callback is fine
    harness.RunFrames(1);
    EXPECT_TRUE(Dialog::Show("Third", "", "Retry", {}));
    EXPECT_EQ(dialog->Shown()->Title, "Third");
}

TEST(DialogTest, DialogueThatCannotBeShownCountsAsPressed) {
    Harness harness;
    auto dialog = FakeDialog::Install();
    dialog->FailNextShow("no window");
    LogCapture log;
    int pressed = 0;
    // A failed show still returns true: the callback is queued as if the button had been pressed,
    // so a caller that retries from it is not left waiting.
    EXPECT_TRUE(Dialog::Show("Title", "Message", "OK", [&] { ++pressed; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Dialog could not be shown: no window"));
    EXPECT_FALSE(Dialog::IsShowing());
    EXPECT_EQ(pressed, 0);
    harness.RunFrames(1);
    EXPECT_EQ(pressed, 1);
}

TEST(DialogTest, TryShowTellsTheCallerWhyWithoutLogging) {
    Harness harness;
    auto dialog = FakeDialog::Install();
    LogCapture log;
    int firstPressed = 0;
    int refusedPressed = 0;
    const DialogShowOutcome first = Dialog::TryShow("First", "One", "", [&] { ++firstPressed; });
    EXPECT_EQ(first.Result, DialogShowResult::Shown);
    EXPECT_EQ(first.Reason, "");
    const DialogShowOutcome second = Dialog::TryShow("Second", "Two", "", [&] { ++refusedPressed; });
    EXPECT_EQ(second.Result, DialogShowResult::AlreadyShowing);
    EXPECT_EQ(dialog->Shown()->Title, "First") << "the showing dialogue is left alone";
    EXPECT_TRUE(Dialog::IsShowing());

    ASSERT_TRUE(dialog->Press());
    harness.RunFrames(1);
    EXPECT_EQ(firstPressed, 1);
    EXPECT_EQ(refusedPressed, 0) << "a refused dialogue's callback never runs";

    dialog->FailNextShow("no window");
    int failedPressed = 0;
    const DialogShowOutcome failed = Dialog::TryShow("Third", "Three", "", [&] { ++failedPressed; });
    EXPECT_EQ(failed.Result, DialogShowResult::Failed);
    EXPECT_EQ(failed.Reason, "no window");
    EXPECT_FALSE(Dialog::IsShowing());
    EXPECT_EQ(failedPressed, 0) << "still delivered through the main queue";
    harness.RunFrames(1);
    EXPECT_EQ(failedPressed, 1);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << Logger::FormatLine(log.Entries().front());
}

// The completion is posted after the showing state is cleared, so a callback can put up the next
// dialogue, whether the first was pressed or never shown.
TEST(DialogTest, CallbackMayShowTheNextDialogue) {
    for (const bool failFirst : {false, true}) {
        SCOPED_TRACE(failFirst ? "first not shown" : "first pressed");
        Harness harness;
        auto dialog = FakeDialog::Install();
        if (failFirst) {
            dialog->FailNextShow("no window");
        }
        std::optional<DialogShowOutcome> fromCallback;
        Dialog::TryShow("Offline", "Check the connection", "Retry", [&] {
            fromCallback = Dialog::TryShow("Still offline", "Check again", "Retry", {});
        });
        if (!failFirst) {
            ASSERT_TRUE(dialog->Press());
        }
        // One frame is enough: the callback runs in it and shows the next dialogue from within.
        harness.RunFrames(1);
        ASSERT_TRUE(fromCallback);
        EXPECT_EQ(fromCallback->Result, DialogShowResult::Shown);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_EQ(dialog->Shown()->Title, "Still offline");
        EXPECT_TRUE(Dialog::IsShowing());
    }
}

TEST(DialogTest, PressOnAnotherThreadIsDeliveredOnTheMainThread) {
    Harness harness;
    auto dialog = FakeDialog::Install();
    std::thread::id ranOn;
    Dialog::Show("Title", "Message", "OK", [&] { ranOn = std::this_thread::get_id(); });
    // Joining ends the press before the frame runs. A default thread id matches no running thread,
    // so the check below also fails if the callback never ran.
    std::thread([&] { dialog->Press(); }).join();
    harness.RunFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(DialogTest, PressAfterTeardownRunsNothing) {
    int pressed = 0;
    // Declared outside the block so the fake outlives the harness and can still be pressed.
    std::shared_ptr<FakeDialog> dialog;
    {
        Harness harness;
        dialog = FakeDialog::Install();
        Dialog::Show("Title", "Message", "OK", [&] { ++pressed; });
    }
    // A callback that the late press posted to the main queue would run in this harness's frames.
    Harness next;
    EXPECT_FALSE(Dialog::IsShowing());
    dialog->Press();
    next.RunFrames(2);
    EXPECT_EQ(pressed, 0);
}

TEST(DialogTest, HeadlessDefaultLogsTheDialogueAndKeepsItUp) {
    // No fake is installed here, so the default backend takes the dialogue. It logs title, message
    // and button text, with the empty text replaced by OK, and nothing presses the button.
    Harness harness;
    LogCapture log;
    EXPECT_TRUE(Dialog::Show("Title", "Message", "", {}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Dialog: Title: Message [OK]"));
    EXPECT_TRUE(Dialog::IsShowing());
}

} // namespace
} // namespace engine::test
