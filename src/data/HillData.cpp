/*
 * Tracks one hill's lock state, upgrade level, quests, power plays and best results, and saves and
 * loads them. Upgrades and power play packs are paid in colour-0 clay held by the shared save, and
 * an upgrade also unlocks casts there. State and level are tied together by Upgrade: the first one
 * takes a locked hill to level 0, and reaching the top level makes it Purchased. Completed asks
 * for more, namely that the casts in the hill's creature slots are bought too.
 */
#include "data/HillData.h"

#include "content/HillDatabase.h"
#include "content/PowerupDatabase.h"
#include "content/QuestDatabase.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "foundation/FeaturesEnabled.h"
#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace squelbo {
namespace {

// Serves as the price when there is nothing left to buy or no definition or database to ask, so
// the usual payment test turns it down.
constexpr float Unaffordable = std::numeric_limits<float>::max();

ClayCollection* SavedClay() {
    SaveData* save = SaveData::Instance();
    return save != nullptr ? &save->ClayCollected : nullptr;
}

bool CanPay(float cost) {
    const ClayCollection* clay = SavedClay();
    // Without a save nothing can be paid, not even a cost of 0.
    return clay != nullptr && clay->CanSubtract(0, cost);
}

std::optional<LockState> StoredState(const StoredValues& stored) {
    const std::optional<int> number =
        stored.Int("State", static_cast<int>(LockState::Locked), static_cast<int>(LockState::Purchased));
    return number ? LockStateFromNumber(*number) : std::nullopt;
}

template <class T>
void Replace(T& field, const std::optional<T>& stored) {
    // An empty optional changes nothing, so a value the file lacks leaves the record's own in
    // place.
    if (stored) {
        field = *stored;
    }
}

template <class T>
void KeepLarger(T& field, const std::optional<T>& stored) {
    if (stored) {
        field = std::max(field, *stored);
    }
}

void Sum(int& field, const std::optional<int>& stored) {
    if (stored) {
        field += *stored;
    }
}

} // namespace

// Level -1 goes with a locked hill, so the next level, -1 + 1 = 0, is the one that unlocks it.
HillData::HillData(int id, LockState initialState)
    : ID(id), State(initialState), UpgradeLevel(initialState == LockState::Locked ? -1 : 0) {
    if (BuildDetails::DemoBuild()) {
        CurrentQuestIndex = 6;
        UpgradeLevel = 4;
    }
    // Copied after the demo values are set, so the animated level starts equal to the real one, 4
    // in a demo build.
    UpgradeLevelAnimated = UpgradeLevel;
}

const HillDefinition* HillData::Definition() const {
    const HillDatabase* database = HillDatabase::Instance();
    return database != nullptr ? database->GetDefinitionFromID(ID) : nullptr;
}

float HillData::CostOfUpgrade() const {
    if (State == LockState::Purchased) {
        return Unaffordable;
    }
    const HillDefinition* definition = Definition();
    // Prices the next level: a locked hill at -1 asks for level 0, a hill at level 2 asks for
    // level 3.
    return definition != nullptr ? definition->CostOfUpgradeLevel(UpgradeLevel + 1) : Unaffordable;
}

bool HillData::CanAffordUpgrade() const { return State != LockState::Purchased && CanPay(CostOfUpgrade()); }

bool HillData::Upgrade(bool forFree) {
    if (State == LockState::Purchased) {
        return false;
    }
    const HillDefinition* definition = Definition();
    // Checked before any clay is taken, so a hill without a definition is never charged.
    if (definition == nullptr) {
        return false;
    }
    if (!forFree) {
        const float cost = CostOfUpgrade();
        if (!CanPay(cost)) {
            return false;
        }
        // CanPay has already failed if there is no save, so SavedClay is not null here.
        SavedClay()->Subtract(0, cost);
    }
    if (State == LockState::Unlocked) {
        ++UpgradeLevel;
        // Raised before the top-level check below, so listeners still see the hill as Unlocked
        // even when this level is its last. The step from locked to level 0 does not raise it.
        HillUpgradedEvent.Raise(ID, UpgradeLevel);
    } else {
        if (UpgradeLevel != -1) {
            engine::LogError(
                engine::Format("Hill {0} is locked and not at upgrade level -1 (its {1})", ID, UpgradeLevel));
        }
        State = LockState::Unlocked;
        UpgradeLevel = 0;
    }
    const int maxLevel = definition->MaxUpgradeLevel();
    // Catches a hill that was already at the top but still marked Unlocked: with a maximum of 4,
    // level 5 is set back to 4 and the hill becomes Purchased.
    if (UpgradeLevel > maxLevel) {
        engine::LogError("Hill was upgraded one too many times without being marked as purchsed");
        State = LockState::Purchased;
        UpgradeLevel = maxLevel;
        return false;
    }
    if (UpgradeLevel == maxLevel) {
        State = LockState::Purchased;
    }
    if (SaveData* save = SaveData::Instance()) {
        const HillDefinition::UpgradeData& level = definition->UpgradeLevels[static_cast<std::size_t>(UpgradeLevel)];
        // UnlockCastsForMould takes no hill and works on the one PlayedHill reports, so this hill
        // has to be the current one for its own casts to unlock.
        save->Casts.UnlockCastsForMould(level.CreatureUnlock);
    }
    return true;
}

float HillData::CostOfPowerPack(int packIndex) const {
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    return powerups != nullptr ? powerups->CostOfPack(packIndex, ID) : Unaffordable;
}

bool HillData::CanAffordPowerplayPack(int packIndex) const { return CanPay(CostOfPowerPack(packIndex)); }

HillData::PowerplayPurchase HillData::PurchasePowerplays(int packIndex, bool forFree) {
    // Stays 0 for a free pack, so the returned cost is what was really paid.
    float cost = 0;
    if (!forFree) {
        cost = CostOfPowerPack(packIndex);
        if (!CanPay(cost)) {
            return {};
        }
        SavedClay()->Subtract(0, cost);
    }
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    const int count = powerups != nullptr ? powerups->PowerPlaysInPack(packIndex, ID) : 0;
    PowerPlaysRemaining += count;
    return {true, count, cost};
}

void HillData::PowerPlayUsed() {
    // The count stops at 0; using a power play when none is left is only logged.
    if (PowerPlaysRemaining > 0) {
        --PowerPlaysRemaining;
        return;
    }
    engine::LogInfo("Using up non existent powerplay");
}

bool HillData::HasSomethingNewInShop(int affordableItems) const {
    // Compares with the count stored at the last look: 2 seen and 3 affordable is new, 3 and 3 is
    // not. Locked and Purchased hills never report anything new.
    return State == LockState::Unlocked && LastSeenNumberAffordableItems < affordableItems;
}

bool HillData::Completed() const {
    if (State != LockState::Purchased) {
        return false;
    }
    const HillDefinition* definition = Definition();
    const SaveData* save = SaveData::Instance();
    if (definition == nullptr || save == nullptr) {
        return false;
    }
    for (const CastId& slot : definition->CreatureSlots) {
        const CastData* cast = save->Casts.GetCast(slot);
        if (cast == nullptr) {
            // Nothing could ever buy it, so it must not keep the hill from completing.
            if (!std::exchange(_warnedMissingCast, true)) {
                engine::LogWarning(engine::Format("Hill {0} has a creature slot for {1}, which no monster makes", ID,
                                                  slot.ToString()));
            }
            continue;
        }
        // Asks for this hill by ID rather than the current one, because the reward code tests
        // every hill in turn.
        if (cast->GetStateOnHill(ID) != LockState::Purchased) {
            return false;
        }
    }
    return true;
}

bool HillData::OnLastQuest() const {
    const QuestDatabase* quests = QuestDatabase::Instance();
    const int count = quests != nullptr ? quests->QuestCount(ID) : 0;
    // With 10 quests, index 9 or higher is the last. With no quests the limit is -1, so index 0
    // counts as the last as well.
    return CurrentQuestIndex >= count - 1;
}

bool HillData::OnQuestCompleted() {
    ++CurrentQuestIndex;
    CurrentQuestFails = 0;
    const QuestDatabase* quests = QuestDatabase::Instance();
    const int count = quests != nullptr ? quests->QuestCount(ID) : 0;
    // At or past the end, so an index saved against a longer list still wraps.
    if (CurrentQuestIndex < count) {
        return false;
    }
    // With 10 quests, finishing index 9 gives 10, which wraps to 0 and adds one defeat. Without a
    // quest database the count is 0, so every completed quest wraps.
    CurrentQuestIndex = 0;
    ++BeastDefeatedCount;
    return true;
}

void HillData::ResetQuests() {
    CurrentQuestIndex = 0;
    BeastDefeatedCount = 0;
}

bool HillData::MonsterLoveUnlocked() const { return FeaturesEnabled::MonsterLove() && BeastDefeatedCount > 0; }

std::string HillData::ToString() const {
    return engine::Format("Id : {0} - State : {1} - Level {2} - Defeated {3} - Score {4} - _PowerPlays {5} ", ID,
                          LockStateName(State), UpgradeLevel, BeastDefeatedCount, BestScore, PowerPlaysRemaining);
}

// State is saved as its number, unlike cast states, which are saved by name, so renumbering
// LockState would change what existing saves mean. The keys have to match those in Decode.
nlohmann::json HillData::GetHash() const {
    return {
        {"State", std::to_string(static_cast<int>(State))},
        {"Level", std::to_string(UpgradeLevel)},
        {"LevelAnimated", std::to_string(UpgradeLevelAnimated)},
        {"BestTime", engine::FormatInvariant(BestTime)},
        {"BestScore", engine::FormatInvariant(BestScore)},
        {"PowerPlays", std::to_string(PowerPlaysRemaining)},
        {"LastQuib", std::to_string(LastQuibItem)},
        {"QuibItems", std::to_string(LastSeenNumberAffordableItems)},
        {"NumPlays", std::to_string(NumPlays)},
        {"CurrentQuest", std::to_string(CurrentQuestIndex)},
        {"Beast", std::to_string(BeastDefeatedCount)},
        {"MLBest", engine::FormatInvariant(BestScoreMonsterLove)},
        {"CurrentQuestFails", std::to_string(CurrentQuestFails)},
        {"MonsterloveSeenUnlocked", MonsterloveSeenUnlocked ? "True" : "False"},
    };
}

void HillData::Decode(const nlohmann::json& record, const engine::Version& fileVersion, bool adding) {
    using Need = StoredValues::Need;
    const StoredValues stored(record, "hill " + std::to_string(ID));
    // Quest progress was first saved in 29.2.000; older files keep the record's own.
    const bool hasQuests = fileVersion >= engine::Version({29, 2, 0});
    // Both stay empty for older files, and the helpers below ignore empty values, so neither
    // branch has to test the version again.
    std::optional<int> quest;
    std::optional<int> beast;
    if (hasQuests) {
        quest = stored.Int("CurrentQuest");
        beast = stored.Int("Beast");
    }
    // Adding merges two sets of progress: the larger state, level and score win, while power plays
    // and play counts are summed, so 3 and 2 power plays give 5. A plain load takes the file's
    // values instead.
    if (adding) {
        KeepLarger(State, StoredState(stored));
        KeepLarger(UpgradeLevel, stored.Int("Level"));
        const std::optional<float> bestTime = stored.Decimal("BestTime");
        if (bestTime && *bestTime > 0 && *bestTime < BestTime) {
            BestTime = *bestTime;
        }
        KeepLarger(BestScore, stored.Decimal("BestScore"));
        Sum(PowerPlaysRemaining, stored.Int("PowerPlays"));
        Sum(NumPlays, stored.Int("NumPlays"));
        KeepLarger(CurrentQuestIndex, quest);
        KeepLarger(BeastDefeatedCount, beast);
    } else {
        Replace(State, StoredState(stored));
        Replace(UpgradeLevel, stored.Int("Level"));
        // Only a plain load restores this; adding leaves the animated level alone even when
        // UpgradeLevel rises.
        Replace(UpgradeLevelAnimated, stored.Int("LevelAnimated"));
        Replace(BestTime, stored.Decimal("BestTime"));
        Replace(BestScore, stored.Decimal("BestScore"));
        Replace(PowerPlaysRemaining, stored.Int("PowerPlays"));
        Replace(NumPlays, stored.Int("NumPlays"));
        Replace(CurrentQuestIndex, quest);
        Replace(BeastDefeatedCount, beast);
    }
    // Outside the branch, so these last-seen values come from the file in both modes.
    Replace(LastQuibItem, stored.Int("LastQuib"));
    Replace(LastSeenNumberAffordableItems, stored.Int("QuibItems"));
    Replace(BestScoreMonsterLove, stored.Decimal("MLBest", Need::Optional));
    Replace(CurrentQuestFails, stored.Int("CurrentQuestFails", Need::Optional));
    Replace(MonsterloveSeenUnlocked, stored.Bool("MonsterloveSeenUnlocked", Need::Optional));
}

} // namespace squelbo
