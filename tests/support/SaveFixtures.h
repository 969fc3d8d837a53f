#pragma once

#include "content/GameModeType.h"
#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "content/LockState.h"
#include "data/CastData.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"

namespace squelbo::test {

// Puts the save as a whole-run check wants it before the first run: the hill chosen, the mode,
// tutorials off (quests are tracked only then), and optionally the hill bought up to its
// longest and every cast of it owned. Made on the world map, before the run's scenes load.
struct WholeRunSave {
    int HillId = 1;
    GameModeType Mode = GameModeType::Quest;
    bool TopLevel = false;
    bool AllCasts = false;
    bool MonsterLoveUnlocked = false;
    int PowerPlays = 0;

    void Apply() const {
        SaveData* save = SaveData::Instance();
        CurrentHill* current = CurrentHill::Instance();
        if (save == nullptr || current == nullptr) {
            return;
        }
        save->Progress.SetTutorialsOn(false);
        save->GameMode.Current = Mode;
        for (int id = 1; id <= HillId; ++id) {
            Prepare(*save, id);
        }
        current->SetID(HillId);
    }

private:
    void Prepare(SaveData& save, int id) const {
        HillData* hill = save.Hills.GetHillByID(id);
        if (hill == nullptr) {
            return;
        }
        if (hill->State == LockState::Locked) {
            hill->State = LockState::Unlocked;
            hill->UpgradeLevel = 0;
        }
        hill->PowerPlaysRemaining = PowerPlays;
        if (MonsterLoveUnlocked && hill->BeastDefeatedCount == 0) {
            hill->BeastDefeatedCount = 1;
        }
        if (id != HillId) {
            return;
        }
        const HillDefinition* definition =
            HillDatabase::Instance() != nullptr ? HillDatabase::Instance()->GetDefinitionFromID(id) : nullptr;
        if (TopLevel && definition != nullptr) {
            hill->UpgradeLevel = definition->MaxUpgradeLevel();
        }
        if (AllCasts) {
            for (CastData* cast : save.Casts.PurchasableList()) {
                cast->SetStateOnHill(id, LockState::Purchased);
            }
        }
    }
};

} // namespace squelbo::test
