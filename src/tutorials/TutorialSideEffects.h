#pragma once

#include "engine/content/FieldList.h"

namespace squelbo {

// What a tutorial does to the game while it shows.
class TutorialSideEffects {
public:
    void ApplyOnShow() const;
    void ApplyOnHide() const;

    bool PauseGame = false;
    bool FreezeSpinner = false;
    bool StartQuests = false;
    bool AwardPowerPlay = false;
    // On show, every other tutorial hides and its popup leaves at once: one hint on screen at a
    // time, the newest, as it is the one about what the player now sees.
    bool HideOtherTutorials = false;

    template <engine::FieldListOf<TutorialSideEffects> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PauseGame);
        ENGINE_FIELD(fields, FreezeSpinner);
        ENGINE_FIELD(fields, StartQuests);
        ENGINE_FIELD(fields, AwardPowerPlay);
        ENGINE_FIELD(fields, HideOtherTutorials);
    }
};

} // namespace squelbo
