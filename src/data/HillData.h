#pragma once

#include "content/LockState.h"

#include "engine/core/Event.h"
#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <string>

namespace squelbo {

class HillDefinition;

// The saved progress of one hill.
class HillData {
public:
    // Hill id and its new level, when an unlocked hill goes up a level.
    static inline engine::Event<int, int> HillUpgradedEvent;

    struct PowerplayPurchase {
        bool Success = false;
        int Count = 0;
        float Cost = 0;
    };

    HillData() = default;
    // A fresh record; a locked hill starts below level 0.
    explicit HillData(int id, LockState initialState = LockState::Unlocked);

    // The largest float once the hill is bought out.
    float CostOfUpgrade() const;
    bool CanAffordUpgrade() const;
    bool Upgrade(bool forFree);
    float CostOfPowerPack(int packIndex) const;
    bool CanAffordPowerplayPack(int packIndex) const;
    PowerplayPurchase PurchasePowerplays(int packIndex, bool forFree);
    void PowerPlayUsed();
    // `affordableItems`: what the prize machine's shop can sell the player on this hill now.
    bool HasSomethingNewInShop(int affordableItems) const;
    // Bought out, with every creature slot's cast owned here.
    bool Completed() const;
    bool OnLastQuest() const;
    // True when that was the hill's last quest: the boss is beaten and the quests start over.
    bool OnQuestCompleted();
    void OnQuestFailed() { ++CurrentQuestFails; }
    void ResetQuests();
    bool MonsterLoveUnlocked() const;
    std::string ToString() const;

    nlohmann::json GetHash() const;
    // Values that are missing or do not parse keep the record's own, with a warning.
    void Decode(const nlohmann::json& record, const engine::Version& fileVersion, bool adding);

    int ID = 0;
    LockState State = LockState::Unlocked;
    int UpgradeLevel = 0;
    int UpgradeLevelAnimated = 0;
    float BestTime = 0;
    float BestScore = 0;
    int PowerPlaysRemaining = 0;
    int LastQuibItem = 0;
    int LastSeenNumberAffordableItems = 0;
    int NumPlays = 0;
    int CurrentQuestIndex = 0;
    int CurrentQuestFails = 0;
    int BeastDefeatedCount = 0;
    float BestScoreMonsterLove = 0;
    bool MonsterloveSeenUnlocked = false;

private:
    // Logs its own error when the hill database has no such hill.
    const HillDefinition* Definition() const;

    // Content may name a cast that no monster definition makes; said once per record.
    mutable bool _warnedMissingCast = false;
};

} // namespace squelbo
