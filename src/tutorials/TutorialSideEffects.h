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

    template <engine::FieldListOf<TutorialSideEffects> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, PauseGame);
        ENGINE_FIELD(fields, FreezeSpinner);
        ENGINE_FIELD(fields, StartQuests);
        ENGINE_FIELD(fields, AwardPowerPlay);
    }
};

} // namespace squelbo
