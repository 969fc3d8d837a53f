#pragma once

#include "content/CastId.h"
#include "content/HillDatabase.h"
#include "content/LockState.h"
#include "data/CastCollection.h"
#include "data/CastData.h"
#include "data/HillData.h"
#include "data/SaveData.h"

#include <optional>
#include <string>

namespace squelbo::test {

// What a player does with the save between runs, through the records' own calls: the world map
// and the shop spend the clay (the results' prize bar has paid the flight's prizes already).
class BetweenRuns {
public:
    // One purchase, the most useful first: the next hill when its unlock is affordable, else
    // the current hill's next level, else the cheapest cast the clay buys on the current hill.
    // Says what it bought, or nothing.
    static std::string SpendClay(int currentHillId) {
        SaveData* save = SaveData::Instance();
        if (save == nullptr) {
            return {};
        }
        if (HillData* next = save->Hills.GetHillByID(currentHillId + 1);
            next != nullptr && next->State == LockState::Locked && next->CanAffordUpgrade() && next->Upgrade(false)) {
            return "unlock hill " + std::to_string(next->ID);
        }
        if (HillData* current = save->Hills.GetHillByID(currentHillId);
            current != nullptr && current->CanAffordUpgrade() && current->Upgrade(false)) {
            return "hill " + std::to_string(current->ID) + " level " + std::to_string(current->UpgradeLevel);
        }
        if (const std::optional<CastId> cast = CheapestAffordableCast(*save)) {
            if (save->Casts.PurchaseCast(*cast)) {
                return "cast " + cast->ToString();
            }
        }
        return {};
    }

    // The highest hill the save has unlocked.
    static int HighestUnlockedHill() {
        const SaveData* save = SaveData::Instance();
        int highest = 1;
        for (int id = 1; save != nullptr && id <= HillDatabase::HillCount; ++id) {
            const HillData* hill = save->Hills.GetHillByID(id);
            if (hill != nullptr && hill->State != LockState::Locked) {
                highest = id;
            }
        }
        return highest;
    }

private:
    static std::optional<CastId> CheapestAffordableCast(const SaveData& save) {
        std::optional<CastId> cheapest;
        float cost = 0;
        for (const CastData* cast : save.Casts.PurchasableList()) {
            if (!save.Casts.CanPurchaseCast(cast->Id()) || (cheapest && cast->Cost() >= cost)) {
                continue;
            }
            cheapest = cast->Id();
            cost = cast->Cost();
        }
        return cheapest;
    }
};

} // namespace squelbo::test
