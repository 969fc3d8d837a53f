/*
 * Checks when a tutorial's criteria let it show: which saved values, play counts and flow states
 * refuse it, how a gap spaces out its plays, and what happens when tutorials forbid each other.
 * The tests make named tutorials first, then either ask the criteria directly or raise the show
 * and hide triggers and look at what is shown. Asking is not a plain read: with a gap set it can
 * move the gap count, so the number and order of asks are part of what a test checks.
 */
#include "TutorialFixture.h"

#include "content/GameModeType.h"
#include "shell/MetaGameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace squelbo::test {
namespace {

using Flow = MetaGameController::State;

class TutorialCriteriaTest : public TutorialFixture {
protected:
    // Returns a reference, so a test's assignments change the criteria of the tutorial itself. The
    // tutorial must have been created with Make before this is called.
    TutorialCriteria& Criteria(const std::string& name = "A") { return Get(name).Criteria; }
};

// Each condition on its own, over a fresh save on the unlocked hill 1 in the world map's state:
// the flag set, the state it reads, and the answer.
TEST_F(TutorialCriteriaTest, EachConditionFailsOnItsOwnState) {
    struct Case {
        const char* Name;
        std::function<void(TutorialCriteria&)> Flag;
        // Runs after Flag and also gets the tutorials by name, which Flag does not. Cases that
        // point A at B therefore set that condition here.
        std::function<void(SaveData&, Tutorials&)> State;
        bool Shows;
    };
    // The return type is spelled out because a plain lambda would return a copy, and the cases'
    // changes to the hill would be lost. The pointer is not checked: hill 1 must exist in the
    // default save.
    const auto hill = [](SaveData& save) -> HillData& { return *save.Hills.GetHillByID(1); };
    // Where a condition has cases for both answers, they show that it is the state and not the
    // flag alone that decides. Conditions add up: with both sides asked for, a run satisfies
    // InGameOnly but fails FrontendOnly, so the answer is false. The loading states count with the
    // side being loaded.
    const std::vector<Case> cases = {
        {"nothing set", [](TutorialCriteria&) {}, [](SaveData&, Tutorials&) {}, true},
        {"tutorials off", [](TutorialCriteria&) {}, [](SaveData& s, Tutorials&) { s.Progress._optionTutorialsOn.Set = false; }, false},
        {"never pressed play, has finished a level", [](TutorialCriteria& c) { c.HasNeverPressedPlay = true; },
         [](SaveData& s, Tutorials&) { s.Progress.FinishedOneLevel.Set = true; }, false},
        {"never pressed play, fresh", [](TutorialCriteria& c) { c.HasNeverPressedPlay = true; }, [](SaveData&, Tutorials&) {}, true},
        {"max plays reached", [](TutorialCriteria& c) { c.MaxPlays = 2; }, [](SaveData&, Tutorials&) { SetPlays("A", 2); }, false},
        {"below max plays", [](TutorialCriteria& c) { c.MaxPlays = 2; }, [](SaveData&, Tutorials&) { SetPlays("A", 1); }, true},
        {"front end only, in a run", [](TutorialCriteria& c) { c.FrontendOnly = true; },
         [](SaveData&, Tutorials&) { QuibController::FlowStateWithoutFlow = Flow::InGame; }, false},
        {"front end only, loading the map", [](TutorialCriteria& c) { c.FrontendOnly = true; },
         [](SaveData&, Tutorials&) { QuibController::FlowStateWithoutFlow = Flow::LoadingFrontend; }, true},
        {"in game only, on the map", [](TutorialCriteria& c) { c.InGameOnly = true; }, [](SaveData&, Tutorials&) {}, false},
        {"in game only, loading a run", [](TutorialCriteria& c) { c.InGameOnly = true; },
         [](SaveData&, Tutorials&) { QuibController::FlowStateWithoutFlow = Flow::LoadingInGame; }, true},
        {"both sides only", [](TutorialCriteria& c) { c.InGameOnly = c.FrontendOnly = true; },
         [](SaveData&, Tutorials&) { QuibController::FlowStateWithoutFlow = Flow::InGame; }, false},
        {"never spun, has spun", [](TutorialCriteria& c) { c.HasNeverSpunQuib = true; },
         [](SaveData& s, Tutorials&) { s.Progress.HasSpunQuib.Set = true; }, false},
        {"never seen a good item, has", [](TutorialCriteria& c) { c.HasNeverSeenGoodItem = true; },
         [](SaveData& s, Tutorials&) { s.Progress.HaveSeenGoodQuibItem.Set = true; }, false},
        {"never pressed a good item, has", [](TutorialCriteria& c) { c.HasNeverPressedGoodItem = true; },
         [](SaveData& s, Tutorials&) { s.Progress.HavePressedGoodQuibItem.Set = true; }, false},
        {"never flicked, has", [](TutorialCriteria& c) { c.HasNeverFlicked = true; },
         [](SaveData& s, Tutorials&) { s.Progress.HasFlicked.Set = true; }, false},
        {"power play available, none", [](TutorialCriteria& c) { c.PowePlayAvailable = true; }, [](SaveData&, Tutorials&) {}, false},
        {"power play available, two", [](TutorialCriteria& c) { c.PowePlayAvailable = true; },
         [hill](SaveData& s, Tutorials&) { hill(s).PowerPlaysRemaining = 2; }, true},
        {"other played, it has not", [](TutorialCriteria&) {}, [](SaveData&, Tutorials& f) { f["A"]->Criteria.TutorialHasBeenPlayed = f["B"]; }, false},
        {"other played, it has", [](TutorialCriteria&) {},
         [](SaveData&, Tutorials& f) {
             f["A"]->Criteria.TutorialHasBeenPlayed = f["B"];
             // One recorded play of B is enough to satisfy the condition.
             SetPlays("B", 1);
         },
         true},
        {"other not played, it has", [](TutorialCriteria&) {},
         [](SaveData&, Tutorials& f) {
             f["A"]->Criteria.TutorialNotPlayed = f["B"];
             SetPlays("B", 3);
         },
         false},
        {"other not played, it has not", [](TutorialCriteria&) {}, [](SaveData&, Tutorials& f) { f["A"]->Criteria.TutorialNotPlayed = f["B"]; }, true},
        {"cannot afford anything, no shop", [](TutorialCriteria& c) { c.CantAffordAnything = true; }, [](SaveData&, Tutorials&) {}, true},
        {"cannot afford anything, hill locked", [](TutorialCriteria& c) { c.CantAffordAnything = true; },
         [hill](SaveData& s, Tutorials&) { hill(s).State = LockState::Locked; }, false},
        // Without a shop nothing is affordable: 0 items, against the count last seen.
        {"something new in the shop, nothing new", [](TutorialCriteria& c) { c.SomethingNewInShop = true; },
         [hill](SaveData& s, Tutorials&) {
             // Set outright, so that the answer hangs on the count below and not on the hill's
             // lock.
             hill(s).State = LockState::Unlocked;
             hill(s).LastSeenNumberAffordableItems = 0;
         },
         false},
        {"something new in the shop, fewer seen", [](TutorialCriteria& c) { c.SomethingNewInShop = true; },
         [hill](SaveData& s, Tutorials&) {
             hill(s).State = LockState::Unlocked;
             // With 0 items affordable, a last seen count below zero is the way to get fewer seen
             // than there are now: 0 against -1 is new, while 0 against 0 above is not.
             hill(s).LastSeenNumberAffordableItems = -1;
         },
         true},
        {"can unlock the next hill, no map", [](TutorialCriteria& c) { c.CanUnlockNextHill = true; }, [](SaveData&, Tutorials&) {}, false},
        {"current hill locked, it is not", [](TutorialCriteria& c) { c.CurrentHillLocked = true; }, [](SaveData&, Tutorials&) {}, false},
        {"current hill locked, it is", [](TutorialCriteria& c) { c.CurrentHillLocked = true; },
         [hill](SaveData& s, Tutorials&) { hill(s).State = LockState::Locked; }, true},
        {"quest mode, in MonsterLove", [](TutorialCriteria& c) { c.InQuestMode = true; },
         [](SaveData& s, Tutorials&) { s.GameMode.Current = GameModeType::MonsterLove; }, false},
        {"MonsterLove, in MonsterLove", [](TutorialCriteria& c) { c.InMonsterLove = true; },
         [](SaveData& s, Tutorials&) { s.GameMode.Current = GameModeType::MonsterLove; }, true},
        {"MonsterLove, in the quests", [](TutorialCriteria& c) { c.InMonsterLove = true; }, [](SaveData&, Tutorials&) {}, false},
    };
    // Made once for the whole table, so what one case changes has to be undone before the next.
    Make({"A", "B"});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Clears play counts as well as flags: "other not played, it has not" comes after a case
        // that gives B 3 plays and passes only if they are gone.
        Save().CreateDefaults();
        current->RefreshValues();
        // The override is static, so a flow state set by one case would otherwise still hold in
        // the next.
        QuibController::FlowStateWithoutFlow.reset();
        // A new value drops the flags, the references to B and the gap count together. It drops
        // the owner as well, which is why the next line sets it again.
        Criteria() = TutorialCriteria();
        Criteria().Owner = &Get("A");
        test.Flag(Criteria());
        test.State(Save(), tutorials);
        EXPECT_EQ(Criteria().ShouldShowNow(), test.Shows);
    }
}

TEST_F(TutorialCriteriaTest, OnlyTheLastingConditionsDecideWhetherItCanEverShowAgain) {
    Make({"A", "B"});
    Criteria().PowePlayAvailable = true; // passes again once a power play is won
    // Also fails for now, since no run is going on, but can pass later. ShouldShowNow is therefore
    // false while WillEverShowAgain stays true.
    Criteria().InGameOnly = true;
    EXPECT_FALSE(Criteria().ShouldShowNow());
    EXPECT_TRUE(Criteria().WillEverShowAgain());
    Criteria().TutorialNotPlayed = tutorials["B"];
    // A play is not taken back, so once B has been played this condition can't pass again.
    SetPlays("B", 1);
    EXPECT_FALSE(Criteria().WillEverShowAgain());
    // Removes the reference to B, so that the last answer can come from the play limit alone.
    Criteria().TutorialNotPlayed = {};
    Criteria().MaxPlays = 1;
    SetPlays("A", 1);
    EXPECT_FALSE(Criteria().WillEverShowAgain());
}

// With a gap of g one attempt in g + 1 passes; ignoring the gap on the first play shows at once.
TEST_F(TutorialCriteriaTest, TheGapLetsEveryThirdAttemptThrough) {
    Make({"A", "Ignoring"}, [](Tutorials& t) {
        t["A"]->Criteria.GapBetweenPlays = 2;
        t["Ignoring"]->Criteria.GapBetweenPlays = 2;
        t["Ignoring"]->Criteria.IgnoreGapFirstPlay = true;
    });
    std::vector<bool> gapped;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // With a gap of 2 the count goes 1, 2 on the refused attempts, and the third passes and
        // starts it again from 0. Six attempts therefore give two passes, the third and the sixth.
        gapped.push_back(Criteria().ShouldShowNow());
    }
    EXPECT_EQ(gapped, (std::vector<bool>{false, false, true, false, false, true}));

    // Shown on its first trigger, then on every third trigger that passes the other conditions.
    std::vector<bool> shown;
    for (int trigger = 0; trigger < 7; ++trigger) {
        // Goes through the real trigger path, so a pass also records a play. That is what ends the
        // exception for the first play.
        RaiseShow();
        shown.push_back(Get("Ignoring").Shown());
        // Hides it again before the next round; otherwise Shown() could still be true from an
        // earlier trigger.
        RaiseHide();
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false, false, true}));
    // Triggers 1, 4 and 7 showed it. The four refused attempts are not counted as plays.
    EXPECT_EQ(Record("Ignoring").NumPlays, 3);
}

// Tutorials that forbid each other ask each other once: the nested ask answers false and leaves
// the asker's gap count alone, while the one asked counts the attempt.
TEST_F(TutorialCriteriaTest, MutualListsAskEachOtherWithoutRecursion) {
    // The gap of 1 on both sides makes the asks visible: a tutorial's gap count tells whether an
    // ask got as far as its gap.
    Make({"A", "B", "Self"}, [](Tutorials& t) {
        t["A"]->Criteria.TutorialsNotAllowedToPlay = {t["B"]};
        t["B"]->Criteria.TutorialsNotAllowedToPlay = {t["A"]};
        t["A"]->Criteria.GapBetweenPlays = 1;
        t["B"]->Criteria.GapBetweenPlays = 1;
        t["Self"]->Criteria.TutorialsNotAllowedToPlay = {t["Self"]};
    });
    EXPECT_TRUE(Get("Self").Criteria.ShouldShowNow()) << "asking itself answers false, so nothing forbids it";

    // A asks B; B's nested ask of A is refused, B counts an attempt (1 of its gap 1) and refuses.
    EXPECT_FALSE(Criteria("A").ShouldShowNow());
    // B refused, so it did not forbid A. A went on to its own gap, counted 1 and refused for that
    // reason, so the false above is A's own.
    EXPECT_EQ(Criteria("B").GapCount(), 1);
    EXPECT_EQ(Criteria("A").GapCount(), 1);
    // Next time B lets its attempt through, so it forbids A without A counting.
    EXPECT_FALSE(Criteria("A").ShouldShowNow());
    // B stood at 1, so this ask passed and set it back to 0. A was forbidden before reaching its
    // own gap and stays at 1, which shows that the forbidden list is looked at before the gap is
    // counted.
    EXPECT_EQ(Criteria("B").GapCount(), 0);
    EXPECT_EQ(Criteria("A").GapCount(), 1);
    // B starts its gap over and refuses, so nothing forbids A, and A has already waited out its
    // gap of 1. The result depends on the two asks before it.
    EXPECT_TRUE(Criteria("A").ShouldShowNow());
    EXPECT_EQ(Criteria("B").GapCount(), 1);
}

// The lists are filled in by the callback given to Make, and the errors are expected in the log as
// soon as Make returns, before a trigger is raised.
TEST_F(TutorialCriteriaTest, ALoopInTheForbiddenListsIsReportedAtLoad) {
    Make({"A", "B", "C", "Self"}, [](Tutorials& t) {
        t["A"]->Criteria.TutorialsNotAllowedToPlay = {t["B"]};
        t["B"]->Criteria.TutorialsNotAllowedToPlay = {t["C"]};
        t["C"]->Criteria.TutorialsNotAllowedToPlay = {t["A"]};
        t["Self"]->Criteria.TutorialsNotAllowedToPlay = {t["Self"]};
    });
    // One error for a loop, not one for each member: the ring of three gives one and the tutorial
    // that forbids itself gives the other.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'A' -> 'B' -> 'C' -> 'A'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Self' -> 'Self'"));
    // Each ask from outside the loop ends at the nested refusal, so every asker wins.
    RaiseShow();
    // Traced for A: it asks B, B asks C, and C asks A, which is refused as nested. So C would
    // show, which forbids B, and B's refusal leaves A free. The same holds starting from B or C.
    // It depends on the ring having three members: in a ring of two without gaps, the one asked
    // would pass and forbid the asker.
    EXPECT_TRUE(Get("A").Shown() && Get("B").Shown() && Get("C").Shown() && Get("Self").Shown());
}

} // namespace
} // namespace squelbo::test
