#pragma once

#include "engine/content/FieldList.h"
#include "engine/core/Ref.h"

#include <vector>

namespace squelbo {

class Tutorial;

// When a tutorial may show: a fixed list of conditions on the save and the game's state, then a
// gap rule that lets only every so many attempts through.
class TutorialCriteria {
public:
    // Asks the conditions in order; the first that fails answers false. An ask that arrives while
    // this tutorial is already being asked (tutorials that list each other) answers false and
    // leaves the gap count alone.
    bool ShouldShowNow();
    // The conditions that, once failed, fail for good all pass.
    bool WillEverShowAgain() const;

    int GapCount() const { return _gapCount; }

    int MaxPlays = -1;
    int GapBetweenPlays = 0;
    bool IgnoreGapFirstPlay = false;
    bool SomethingNewInShop = false;
    bool InGameOnly = false;
    bool FrontendOnly = false;
    bool HasNeverSpunQuib = false;
    bool HasNeverPressedPlay = false;
    bool HasNeverSeenGoodItem = false;
    bool HasNeverPressedGoodItem = false;
    bool HasNeverFlicked = false;
    bool PowePlayAvailable = false;
    bool CantAffordAnything = false;
    bool CanUnlockNextHill = false;
    bool CurrentHillLocked = false;
    engine::Ref<Tutorial> TutorialHasBeenPlayed;
    engine::Ref<Tutorial> TutorialNotPlayed;
    std::vector<engine::Ref<Tutorial>> TutorialsNotAllowedToPlay;
    bool InQuestMode = false;
    bool InMonsterLove = false;
    // Set by the tutorial when it is created.
    Tutorial* Owner = nullptr;

    template <engine::FieldListOf<TutorialCriteria> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MaxPlays);
        ENGINE_FIELD(fields, GapBetweenPlays);
        ENGINE_FIELD(fields, IgnoreGapFirstPlay);
        ENGINE_FIELD(fields, SomethingNewInShop);
        ENGINE_FIELD(fields, InGameOnly);
        ENGINE_FIELD(fields, FrontendOnly);
        ENGINE_FIELD(fields, HasNeverSpunQuib);
        ENGINE_FIELD(fields, HasNeverPressedPlay);
        ENGINE_FIELD(fields, HasNeverSeenGoodItem);
        ENGINE_FIELD(fields, HasNeverPressedGoodItem);
        ENGINE_FIELD(fields, HasNeverFlicked);
        ENGINE_FIELD(fields, PowePlayAvailable);
        ENGINE_FIELD(fields, CantAffordAnything);
        ENGINE_FIELD(fields, CanUnlockNextHill);
        ENGINE_FIELD(fields, CurrentHillLocked);
        ENGINE_FIELD(fields, TutorialHasBeenPlayed);
        ENGINE_FIELD(fields, TutorialNotPlayed);
        ENGINE_FIELD(fields, TutorialsNotAllowedToPlay);
        ENGINE_FIELD(fields, InQuestMode);
        ENGINE_FIELD(fields, InMonsterLove);
    }

private:
    bool Ask();
    bool ShowingAllowedByOthers();
    bool PassesGap();
    int OwnPlays() const;

    int _gapCount = 0;
    bool _beingAsked = false;
};

} // namespace squelbo
