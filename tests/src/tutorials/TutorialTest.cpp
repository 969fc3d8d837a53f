/*
 * Checks tutorials through their events: most tests call Make with names and an optional
 * adjustment, raise show and hide events, then read the tutorial, its popup and its saved play
 * count. Raising an event changes the tutorial's own state at once, while clips and closing
 * advance only as the harness runs frames. So after a hide the play is already counted and the
 * tutorial listens again, yet IsShowing stays true until the popup is off. Tests that show a
 * tutorial twice must allow for that lag. Two tests skip Make and work on trigger registration
 * directly.
 */
#include "TutorialFixture.h"

#include "input/SquelboInput.h"
#include "quib/HatBrim.h"
#include "run/InGameController.h"
#include "screens/InGameWidgetUI.h"
#include "screens/PrizeGUIController.h"
#include "shell/MetaGameController.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Time.h"
#include "engine/test/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace squelbo::test {
namespace {

using PopupState = TutorialPopup::State;
using engine::LogLevel;

class TutorialTest : public TutorialFixture {
protected:
    // Runs until the popup's closing has finished, at most a few seconds.
    bool RunUntilClosed(const std::string& name) {
        // The result is false when the limit runs out first, so callers assert on it instead of
        // going on with a popup still up.
        return harness.RunUntil([&] { return !Get(name).IsShowing(); }, 300);
    }
    // Needed where the number of warnings matters, since log.Contains only tells whether there is
    // one.
    int Warnings(std::string_view text) const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            // The && is evaluated before the +=, so each entry adds 1 when both its level and its
            // text match and 0 otherwise.
            count += entry.Level == LogLevel::Warning && entry.Message.find(text) != std::string::npos;
        }
        return count;
    }
};

// Follows one tutorial round its whole cycle: listening, shown with "In" then "Idle", hidden and
// counted, listening again, and at last off the screen.
TEST_F(TutorialTest, AShowTriggerShowsThePopupAndAHideTriggerClosesItAndCountsAPlay) {
    Make({"A"});
    ASSERT_TRUE(Get("A").ListeningToShow());
    EXPECT_FALSE(Get("A").IsShowing());
    TutorialDatabase::ScreenTapped.Raise(); // a hide trigger before the show does nothing
    EXPECT_EQ(Record("A").NumPlays, 0);

    RaiseShow();
    EXPECT_TRUE(Get("A").IsShowing());
    EXPECT_TRUE(PopupAnimation("A").IsPlaying("In"));
    EXPECT_FALSE(Get("A").ListeningToShow()) << "shown, it listens for its hide triggers only";
    // Ends 0.4 s after the show, 0.1 s past the end of the 0.3 s "In", so "Idle" must have taken
    // over.
    harness.RunSeconds(InLength + 0.1);
    EXPECT_TRUE(PopupAnimation("A").IsPlaying("Idle"));

    RaiseHide();
    EXPECT_EQ(Record("A").NumPlays, 1);
    // Checked before any frame runs: the tutorial listens again from the hide itself, not from the
    // end of its popup's closing.
    EXPECT_TRUE(Get("A").ListeningToShow());
    EXPECT_TRUE(RunUntilClosed("A"));
    EXPECT_FALSE(popups["A"]->ActiveSelf());
}

// Counted when the count goes from 0 to 1, on each record: again after the counts are reset.
TEST_F(TutorialTest, TheCompletedEventComesOncePerRecordAndAgainAfterAReset) {
    // B gets a show trigger of its own so that the loop below plays only A. The taps in that loop
    // reach B while it is not shown and count nothing for it.
    Make({"A", "B"}, [](Tutorials& t) { t["B"]->ShowTriggers = {Trigger::FlickZoneEntered}; });
    std::vector<std::string> completed;
    const auto heard = Tutorial::TutorialCompletedEvent.SubscribeScoped([&](const std::string& name) { completed.push_back(name); });
    // A's count goes 0 to 1, 2 and 3 here, and only the first step may add "A" to the list.
    for (int play = 0; play < 3; ++play) {
        RaiseShow();
        RaiseHide();
    }
    InGameController::FlickZoneEntered.Raise();
    RaiseHide();
    EXPECT_EQ(completed, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Record("A").NumPlays, 3);

    // Puts A's count back from 3 to 0, so the next play is a step from 0 to 1 again.
    Save().Tutorials.Reset(Save().Progress);
    Save().MarkAsNeedToSave(true);
    RaiseShow();
    RaiseHide();
    EXPECT_EQ(completed, (std::vector<std::string>{"A", "B", "A"}));
}

// The play limit is read again only when the save resets the tutorials: until then a used-up
// tutorial still listens, but never shows.
TEST_F(TutorialTest, AOnePlayTutorialListensUntilTheNextSaveButNeverShowsAgain) {
    Make({"A"}, [](Tutorials& t) { t["A"]->Criteria.MaxPlays = 1; });
    RaiseShow();
    RaiseHide();
    EXPECT_TRUE(Get("A").ListeningToShow());
    // The popup has to be off before the next show is tried: IsShowing is also true while a popup
    // is closing, which would look like a second show.
    EXPECT_TRUE(RunUntilClosed("A"));
    RaiseShow();
    EXPECT_FALSE(Get("A").IsShowing());
    // This call makes the used-up tutorial drop its show triggers: it was still listening after
    // its only play and no longer is afterwards.
    Save().MarkAsNeedToSave(true);
    EXPECT_FALSE(Get("A").ListeningToShow());
}

// The setting is switched off between the show and the hide, which shows that it is consulted when
// showing and not when hiding.
TEST_F(TutorialTest, WithTutorialsOffNothingShowsButAShownOneStillClosesAndCounts) {
    Make({"A"});
    RaiseShow();
    Save().Progress.SetTutorialsOn(false);
    RaiseHide();
    EXPECT_EQ(Record("A").NumPlays, 1);
    EXPECT_TRUE(RunUntilClosed("A"));
    RaiseShow();
    EXPECT_FALSE(Get("A").IsShowing());
}

// However quickly it is hidden, the popup stays up its minimum time, then plays "Out", and only
// once that has finished is it off the screen.
TEST_F(TutorialTest, APopupStaysItsMinimumTimeAndShowsUntilOutHasFinished) {
    // HideDelay has to outlast MinShowTime plus the 0.3 s of "Out", because "Quick" is followed to
    // its end before "Delayed" is looked at.
    Make({"Quick", "Delayed"}, [](Tutorials& t) { t["Delayed"]->HideDelay = 2.0f; });
    // Show and hide are raised with no frame between them, so this one time serves as the start of
    // both the minimum time and the delay.
    const float shown = engine::Time::Now();
    RaiseShow();
    RaiseHide();
    for (const char* name : {"Quick", "Delayed"}) {
        EXPECT_EQ(Get(name).Popup()->CurrentState(), PopupState::WaitingToClose) << name;
    }
    // Stops 0.1 s short of the minimum to see the popup still waiting; the short RunUntil below
    // then catches the moment it starts "Out".
    harness.RunSeconds(TutorialPopup::MinShowTime - 0.1);
    EXPECT_EQ(Get("Quick").Popup()->CurrentState(), PopupState::WaitingToClose);
    ASSERT_TRUE(harness.RunUntil([&] { return PopupAnimation("Quick").IsPlaying("Out"); }, 10));
    EXPECT_NEAR(engine::Time::Now() - shown, TutorialPopup::MinShowTime, 0.05f);
    EXPECT_EQ(Get("Quick").Popup()->CurrentState(), PopupState::Closing);
    // Only 0.2 s of the 0.3 s "Out" has run, so the popup must still count as showing.
    harness.RunSeconds(OutLength - 0.1);
    EXPECT_TRUE(Get("Quick").IsShowing()) << "still fading out";
    EXPECT_TRUE(RunUntilClosed("Quick"));
    EXPECT_NEAR(engine::Time::Now() - shown, TutorialPopup::MinShowTime + OutLength, 0.1f);
    EXPECT_EQ(Get("Quick").Popup()->CurrentState(), PopupState::Off);

    EXPECT_TRUE(Get("Delayed").IsShowing());
    ASSERT_TRUE(harness.RunUntil([&] { return PopupAnimation("Delayed").IsPlaying("Out"); }, 300));
    // "Out" starts about 2 s after the show, not at MinShowTime plus 2 s: the delay runs alongside
    // the minimum time and is not added to it.
    EXPECT_NEAR(engine::Time::Now() - shown, 2.0f, 0.05f);
}

// Each tutorial carries one side effect and all four share the default triggers, so one show and
// one hide exercise them together. Pausing, freezing and starting quests happen on show, while the
// power play is awarded only on hide.
TEST_F(TutorialTest, TheSideEffectsApplyOnShowAndHide) {
    harness.Build("Run", [](engine::Object& root) { root.AddComponent<InGameController>(); });
    engine::Object* brim = nullptr;
    // Built before the machine, whose build needs the pointer to this object for HatBrimObject.
    harness.Build("Brim", [&brim](engine::Object& root) { brim = &root; });
    harness.Build("Machine", [brim](engine::Object& root) {
        root.AddComponent<QuibController>()->HatBrimObject = engine::Ref<engine::Object>(brim);
    });
    QuibController::Instance()->Initialise();
    Make({"Pause", "Freeze", "Quests", "Award"}, [](Tutorials& t) {
        t["Pause"]->SideEffects.PauseGame = true;
        t["Freeze"]->SideEffects.FreezeSpinner = true;
        t["Quests"]->SideEffects.StartQuests = true;
        t["Award"]->SideEffects.AwardPowerPlay = true;
    });
    const InGameController& run = *InGameController::Instance();
    const HatBrim& wheel = *QuibController::Instance()->Brim();
    RaiseShow();
    EXPECT_TRUE(run.Paused);
    EXPECT_TRUE(run.PausedGouges);
    EXPECT_TRUE(wheel.SpinnerFrozen);
    EXPECT_TRUE(Save().Progress.QuestsStarted.Set) << "on show, so the first run has a quest";
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 0);
    RaiseHide();
    EXPECT_FALSE(run.Paused);
    EXPECT_FALSE(wheel.SpinnerFrozen);
    EXPECT_EQ(Hill(1).PowerPlaysRemaining, 1);
}

// The newest hint takes the screen: the one it replaces goes at once, its popup too, without
// counting a play, and listens again; a popup still on its way out goes at once as well.
TEST_F(TutorialTest, AHintThatHidesTheOthersTakesTheScreenAlone) {
    // The show triggers are all different, so each tutorial can be brought up alone. "Old" keeps
    // the defaults and so shares its TapScreen hide trigger with "New".
    Make({"Old", "Fading", "New"}, [](Tutorials& t) {
        t["Fading"]->ShowTriggers = {Trigger::PauseMenuShown};
        t["Fading"]->HideTriggers = {Trigger::PowerPlayWon};
        t["New"]->ShowTriggers = {Trigger::FlickZoneEntered};
        t["New"]->SideEffects.HideOtherTutorials = true;
    });
    InGameWidgetUI::PauseMenuShownEvent.Raise();
    // Hides "Fading" by its own trigger, which counts its play and leaves its popup waiting to
    // close when "New" arrives.
    PrizeGUIController::AwardedPowerPlayEvent.Raise();
    RaiseShow();
    ASSERT_TRUE(Get("Old").IsShowing());
    ASSERT_EQ(Get("Fading").Popup()->CurrentState(), PopupState::WaitingToClose);

    InGameController::FlickZoneEntered.Raise();
    EXPECT_TRUE(Get("New").IsShowing());
    for (const char* name : {"Old", "Fading"}) {
        EXPECT_FALSE(Get(name).IsShowing()) << name;
        EXPECT_EQ(Get(name).Popup()->CurrentState(), PopupState::Off) << name;
        EXPECT_TRUE(Get(name).ListeningToShow()) << name;
    }
    EXPECT_EQ(Record("Old").NumPlays, 0);
    EXPECT_EQ(Record("Fading").NumPlays, 1) << "hidden by its own trigger before";
    // The tap is a hide trigger of both "Old" and "New", but only the one still shown may count
    // it.
    RaiseHide();
    EXPECT_EQ(Record("New").NumPlays, 1);
    EXPECT_EQ(Record("Old").NumPlays, 0) << "its hide trigger went with it";

    // Shown again, the old hint leaves the new one to fade out: only hints that say so clear the screen.
    RaiseShow();
    EXPECT_TRUE(Get("Old").IsShowing());
    EXPECT_EQ(Get("New").Popup()->CurrentState(), PopupState::WaitingToClose);
}

// The cliff's hint is about the approach and the final moments; any other state of the run ends it.
TEST_F(TutorialTest, TheFlickZoneIsLeftWhenTheRunGoesAnywhereButTheCliffsEdge) {
    using RunState = InGameController::State;
    struct Row {
        RunState State;
        bool Left;
    };
    const std::vector<Row> rows{
        {RunState::RollingApproach, false}, {RunState::RollingFinalMoments, false}, {RunState::Flying, true},
        {RunState::ConsumedByAvalanche, true}, {RunState::ResettingForRun, true},   {RunState::NotStarted, true},
    };
    int left = 0;
    TutorialTigger::Hooks hooks;
    // Registers the trigger directly, without a tutorial. The handler refers to the local count,
    // so hooks is declared after it and is destroyed first.
    TutorialTigger::RegisterHandler(Trigger::FlickZoneLeft, [&left] { ++left; }, hooks);
    for (const Row& row : rows) {
        // Starts each row from zero, so a 1 means that this very state raised the trigger, and
        // raised it once.
        left = 0;
        InGameController::StateChanged.Raise(row.State);
        EXPECT_EQ(left, row.Left ? 1 : 0) << InGameController::StateName(row.State);
    }
}

// Any press raises the screen tap, but only while a tutorial waits for it.
TEST_F(TutorialTest, APressOnTheScreenIsTheTapTrigger) {
    const auto input = engine::test::ScriptedInput::Attach(harness.GetEngine());
    harness.Build("Input", [](engine::Object& root) { root.AddComponent<SquelboInput>(); });
    Make({"A"});
    int taps = 0;
    // This press comes while A is not shown. The frames after it let it pass before the show, so
    // A's one play must come from the second press.
    input->Tap(100, 100);
    harness.RunFrames(3);
    RaiseShow();
    // The counter is itself a subscriber to ScreenTapped, so it joins late to take no part in the
    // first press.
    const auto counted = TutorialDatabase::ScreenTapped.SubscribeScoped([&taps] { ++taps; });
    input->Tap(100, 100);
    harness.RunFrames(3);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Record("A").NumPlays, 1);
}

TEST_F(TutorialTest, TheDatabaseFindsAndHidesItsTutorials) {
    Make({"A", "B"}, [](Tutorials& t) { t["B"]->ShowTriggers = {Trigger::FlickZoneEntered}; });
    TutorialDatabase& database = *TutorialDatabase::Instance();
    EXPECT_EQ(database.GetTutorial("B"), &Get("B"));
    EXPECT_EQ(database.GetTutorial("C"), nullptr);
    EXPECT_EQ(database.Tutorials(), (std::vector<Tutorial*>{&Get("A"), &Get("B")}));
    RaiseShow();
    // Counts as an ordinary hide, so A's play goes up to 1, unlike a tutorial cleared by
    // HideOtherTutorials, whose count stays as it was.
    database.HideActiveTutorials();
    EXPECT_EQ(Record("A").NumPlays, 1);
    EXPECT_EQ(Record("B").NumPlays, 0) << "not shown, so not hidden";
}

TEST_F(TutorialTest, ADisabledTutorialStopsListeningAndADestroyedOneDropsEverySubscription) {
    Make({"Disabled", "Destroyed"});
    Get("Disabled").SetEnabled(false);
    RaiseShow();
    EXPECT_FALSE(Get("Disabled").IsShowing());
    EXPECT_TRUE(Get("Destroyed").IsShowing());
    harness.GetWorld().Destroy(&Get("Destroyed").GetObject());
    // The map holds plain pointers, so the entry must go with the object or Get would return a
    // dangling reference.
    tutorials.erase("Destroyed");
    harness.RunFrames(1);
    // "Destroyed" was shown and waiting for the tap, while "Disabled" never showed, so no
    // subscription may be left.
    EXPECT_FALSE(TutorialDatabase::ScreenTapped.HasListeners());
    RaiseHide(); // would reach the freed tutorial
    EXPECT_EQ(TutorialDatabase::Instance()->Tutorials(), (std::vector<Tutorial*>{&Get("Disabled")}));
}

TEST_F(TutorialTest, ATutorialWithoutAPopupObjectIsReportedAndNeverShows) {
    // StartQuests serves as a probe: it applies on show, so QuestsStarted staying unset proves
    // that the show did not happen even though there is no popup to look at.
    Make({"A"}, [](Tutorials& t) {
        t["A"]->PopupObject = {};
        t["A"]->SideEffects.StartQuests = true;
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "_PopupObject is not set"));
    EXPECT_FALSE(Get("A").ListeningToShow());
    RaiseShow();
    EXPECT_FALSE(Save().Progress.QuestsStarted.Set);
}

TEST_F(TutorialTest, APopupWithoutAClipAnimationShowsAndHidesWithoutClips) {
    Make({"A"}, {}, false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no clip animation"));
    RaiseShow();
    EXPECT_TRUE(Get("A").IsShowing());
    RaiseHide();
    // There is no "Out" to wait for, so the popup is gone within 0.1 s of its minimum time.
    harness.RunSeconds(TutorialPopup::MinShowTime + 0.1);
    EXPECT_FALSE(Get("A").IsShowing());
}

TEST_F(TutorialTest, ATriggerOutsideTheEnumerationIsReportedAndIgnored) {
    // The bad trigger stands first, so the show below proves that the valid one after it is still
    // hooked.
    Make({"A"}, [](Tutorials& t) { t["A"]->ShowTriggers = {static_cast<Trigger>(42), Trigger::GameStarted}; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tutorial trigger 42"));
    RaiseShow();
    EXPECT_TRUE(Get("A").IsShowing());
}

// A misspelt name would otherwise read as the first type and hook the play button's event.
TEST_F(TutorialTest, AnUnknownTriggerNameInContentIsReportedAndHooksNothing) {
    engine::ContentStore::Instance().AddSceneJson("Misspelt", R"({"format": 1, "roots": [{"name": "tutorial_x",
        "components": [{"type": "Tutorial", "fields": {"_ShowTriggers": ["GameStarted", "GameStartd", 7.5]}}]}]})");
    std::string error;
    const auto roots = engine::ContentStore::Instance().BuildScene("Misspelt", error);
    ASSERT_TRUE(roots.has_value()) << error;
    const Tutorial& tutorial = *roots->front()->GetComponent<Tutorial>();
    // The misspelt name and the number each become Unknown in their own place, so the list keeps
    // its three entries, and each is reported once.
    EXPECT_EQ(tutorial.ShowTriggers, (std::vector<Trigger>{Trigger::GameStarted, TutorialTigger::Unknown, TutorialTigger::Unknown}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown tutorial trigger 'GameStartd'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    TutorialTigger::Hooks hooks;
    for (const Trigger trigger : tutorial.ShowTriggers) {
        TutorialTigger::RegisterHandler(trigger, [] {}, hooks);
    }
    // Of the three triggers only GameStarted adds a hook.
    EXPECT_EQ(hooks.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "reported once, where it was read";
    harness.GetWorld().DestroyImmediateInert(roots->front());
}

// A tutorial added after the save's section was built has no record: it counts as never played
// and counts nothing, with one warning however often it shows.
TEST_F(TutorialTest, ATutorialWithoutASavedRecordCountsAsNeverPlayed) {
    // With a limit of one play, a single counted play could stop the later shows, so all three
    // succeeding means that nothing is counted.
    Make({"A"}, [](Tutorials& t) { t["A"]->Criteria.MaxPlays = 1; });
    Save().Tutorials._tutorials.clear();
    int completed = 0;
    const auto heard = Tutorial::TutorialCompletedEvent.SubscribeScoped([&](const std::string&) { ++completed; });
    for (int play = 0; play < 3; ++play) {
        RaiseShow();
        // Asks Shown, not IsShowing: no frames run in this loop, so the popup of the previous play
        // is still up and IsShowing would be true in any case.
        EXPECT_TRUE(Get("A").Shown());
        RaiseHide();
    }
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Get("A").SavedData(), nullptr);
    EXPECT_EQ(Warnings("keeps no record"), 1);
}

} // namespace
} // namespace squelbo::test
