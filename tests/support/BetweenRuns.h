#pragma once

#include "content/CastId.h"
#include "content/HillDatabase.h"
#include "content/LockState.h"
#include "data/CastCollection.h"
#include "data/CastData.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "hill/CurrentHill.h"

#include <optional>
#include <string>

namespace squelbo::test {

// What a player does with the save between runs, through the records' own calls: the world map
// and the shop spend the clay (the results' prize bar has paid the flight's prizes already).
class BetweenRuns {
public:
    // The order a player buys in: the next hill first, or the current hill's casts and a pack
    // of power plays first.
    enum class Priority { Hills, CastsAndPacks };

    // One purchase in the priority's order; says what it bought, or nothing. Hills: the next
    // hill when its unlock is affordable, else the current hill's next level, else the cheapest
    // cast the clay buys on the current hill. CastsAndPacks: the cheapest cast, else a pack when
    // the hill has no power plays left, else the next hill, else the next level.
    static std::string SpendClay(int currentHillId, Priority priority = Priority::Hills) {
        SaveData* save = SaveData::Instance();
        if (save == nullptr) {
            return {};
        }
        if (priority == Priority::CastsAndPacks) {
            if (std::string bought = BuyCast(*save); !bought.empty()) {
                return bought;
            }
            if (std::string bought = BuyPack(*save, currentHillId); !bought.empty()) {
                return bought;
            }
        }
        if (std::string bought = BuyHill(*save, currentHillId); !bought.empty()) {
            return bought;
        }
        return priority == Priority::Hills ? BuyCast(*save) : std::string();
    }

    // Whether the shop and the map offer anything the clay covers: the next hill, the current
    // hill's next level, a cast or a pack.
    static bool AnythingAffordable(int currentHillId) {
        const SaveData* save = SaveData::Instance();
        if (save == nullptr) {
            return false;
        }
        const HillData* next = save->Hills.GetHillByID(currentHillId + 1);
        const HillData* current = save->Hills.GetHillByID(currentHillId);
        return (next != nullptr && next->State == LockState::Locked && next->CanAffordUpgrade()) ||
               (current != nullptr && (current->CanAffordUpgrade() || current->CanAffordPowerplayPack(0))) ||
               CheapestAffordableCast(*save).has_value();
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
    // The next hill's unlock when affordable, else the current hill's next level.
    static std::string BuyHill(SaveData& save, int currentHillId) {
        if (HillData* next = save.Hills.GetHillByID(currentHillId + 1);
            next != nullptr && next->State == LockState::Locked && next->CanAffordUpgrade() && Unlock(*next, currentHillId)) {
            return "unlock hill " + std::to_string(next->ID);
        }
        HillData* current = save.Hills.GetHillByID(currentHillId);
        if (current == nullptr || !current->CanAffordUpgrade()) {
            return {};
        }
        // Through the current hill, as the shop buys it, so that the next run has its length.
        CurrentHill* shown = CurrentHill::Instance();
        const bool upgraded = shown != nullptr && shown->ID() == currentHillId ? shown->Upgrade(false) : current->Upgrade(false);
        return upgraded ? "hill " + std::to_string(current->ID) + " level " + std::to_string(current->UpgradeLevel) : std::string();
    }

    // The map unlocks a hill with its station shown, so the hill's first creatures open on that
    // hill and not on the one the player comes from; then the player is back on their own hill.
    static bool Unlock(HillData& next, int currentHillId) {
        CurrentHill* shown = CurrentHill::Instance();
        if (shown != nullptr) {
            shown->SetID(next.ID);
        }
        const bool unlocked = next.Upgrade(false);
        if (shown != nullptr) {
            shown->SetID(currentHillId);
        }
        return unlocked;
    }

    static std::string BuyCast(SaveData& save) {
        if (const std::optional<CastId> cast = CheapestAffordableCast(save); cast && save.Casts.PurchaseCast(*cast)) {
            return "cast " + cast->ToString();
        }
        return {};
    }

    static std::string BuyPack(SaveData& save, int currentHillId) {
        HillData* current = save.Hills.GetHillByID(currentHillId);
        if (current == nullptr || current->PowerPlaysRemaining > 0 || !current->CanAffordPowerplayPack(0) ||
            !current->PurchasePowerplays(0, false).Success) {
            return {};
        }
        return "pack on hill " + std::to_string(currentHillId);
    }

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
