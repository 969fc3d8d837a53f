#include "data/HillData.h"

#include "content/HillDatabase.h"
#include "content/PowerupDatabase.h"
#include "content/QuestDatabase.h"
#include "data/SaveData.h"
#include "quib/QuibController.h"
#include "shell/BuildDetails.h"
#include "shell/FeaturesEnabled.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Strings.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace squelbo {
namespace {

constexpr float Unaffordable = std::numeric_limits<float>::max();

ClayCollection* SavedClay() {
    SaveData* save = SaveData::Instance();
    return save != nullptr ? &save->ClayCollected : nullptr;
}

bool CanPay(float cost) {
    const ClayCollection* clay = SavedClay();
    return clay != nullptr && clay->CanSubtract(0, cost);
}

// Reads one stored hill; every value is a string, and one that is missing or does not parse is
// reported and skipped so the rest of the hill still loads.
class StoredHill {
public:
    StoredHill(const nlohmann::json& record, int hillID) : _record(record), _hillID(hillID) {}

    std::optional<std::string> Text(std::string_view key, bool required) const {
        const nlohmann::json* value = engine::Json::Find(_record, key);
        if (value == nullptr) {
            if (required) {
                engine::LogWarning(engine::Format("Saved hill {0} has no {1}", _hillID, key));
            }
            return std::nullopt;
        }
        if (!value->is_string()) {
            Reject(key, engine::Json::Dump(*value));
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    std::optional<int> Int(std::string_view key, bool required = true) const {
        return Parsed<int>(key, required, [](const std::string& text) { return engine::ParseInt(text); });
    }

    // Some writers used the device's decimal comma.
    std::optional<float> Float(std::string_view key, bool required = true) const {
        return Parsed<float>(key, required, [](const std::string& text) {
            return engine::ParseFloatInvariant(engine::ReplaceAll(text, ",", "."));
        });
    }

    std::optional<bool> Bool(std::string_view key) const {
        return Parsed<bool>(key, false, [](const std::string& text) -> std::optional<bool> {
            const std::string lower = engine::ToLowerAscii(engine::Trim(text));
            if (lower == "true" || lower == "false") {
                return lower == "true";
            }
            return std::nullopt;
        });
    }

    std::optional<LockState> State() const {
        const std::optional<int> number = Int("State");
        if (!number) {
            return std::nullopt;
        }
        const std::optional<LockState> state = LockStateFromNumber(*number);
        if (!state) {
            Reject("State", std::to_string(*number));
        }
        return state;
    }

private:
    template <class T, class Parse>
    std::optional<T> Parsed(std::string_view key, bool required, Parse parse) const {
        const std::optional<std::string> text = Text(key, required);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<T> value = parse(*text);
        if (!value) {
            Reject(key, *text);
        }
        return value;
    }

    void Reject(std::string_view key, const std::string& text) const {
        engine::LogWarning(engine::Format("Ignoring saved {0} \"{1}\" of hill {2}", key, text, _hillID));
    }

    const nlohmann::json& _record;
    int _hillID;
};

template <class T>
void Replace(T& field, const std::optional<T>& stored) {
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

HillData::HillData(int id, LockState initialState)
    : _ID(id), _State(initialState), _UpgradeLevel(initialState == LockState::Locked ? -1 : 0) {
    if (BuildDetails::DemoBuild()) {
        _CurrentQuestIndex = 6;
        _UpgradeLevel = 4;
    }
    _UpgradeLevelAnimated = _UpgradeLevel;
}

const HillDefinition* HillData::Definition() const {
    const HillDatabase* database = HillDatabase::Instance();
    return database != nullptr ? database->GetDefinitionFromID(_ID) : nullptr;
}

float HillData::CostOfUpgrade() const {
    if (_State == LockState::Purchased) {
        return Unaffordable;
    }
    const HillDefinition* definition = Definition();
    return definition != nullptr ? definition->CostOfUpgradeLevel(_UpgradeLevel + 1) : Unaffordable;
}

bool HillData::CanAffordUpgrade() const { return _State != LockState::Purchased && CanPay(CostOfUpgrade()); }

bool HillData::Upgrade(bool forFree) {
    if (_State == LockState::Purchased) {
        return false;
    }
    const HillDefinition* definition = Definition();
    if (definition == nullptr) {
        return false;
    }
    if (!forFree) {
        const float cost = CostOfUpgrade();
        if (!CanPay(cost)) {
            return false;
        }
        SavedClay()->Subtract(0, cost);
    }
    if (_State == LockState::Unlocked) {
        ++_UpgradeLevel;
        HillUpgradedEvent.Raise(_ID, _UpgradeLevel);
    } else {
        if (_UpgradeLevel != -1) {
            engine::LogError(
                engine::Format("Hill {0} is locked and not at upgrade level -1 (its {1})", _ID, _UpgradeLevel));
        }
        _State = LockState::Unlocked;
        _UpgradeLevel = 0;
    }
    const int maxLevel = definition->MaxUpgradeLevel();
    if (_UpgradeLevel > maxLevel) {
        engine::LogError("Hill was upgraded one too many times without being marked as purchsed");
        _State = LockState::Purchased;
        _UpgradeLevel = maxLevel;
        return false;
    }
    if (_UpgradeLevel == maxLevel) {
        _State = LockState::Purchased;
    }
    if (SaveData* save = SaveData::Instance()) {
        const HillDefinition::UpgradeData& level = definition->_UpgradeLevels[static_cast<std::size_t>(_UpgradeLevel)];
        save->Casts.UnlockCastsForMould(level._CreatureUnlock);
    }
    return true;
}

float HillData::CostOfPowerPack(int packIndex) const {
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    return powerups != nullptr ? powerups->CostOfPack(packIndex, _ID) : Unaffordable;
}

bool HillData::CanAffordPowerplayPack(int packIndex) const { return CanPay(CostOfPowerPack(packIndex)); }

HillData::PowerplayPurchase HillData::PurchasePowerplays(int packIndex, bool forFree) {
    float cost = 0;
    if (!forFree) {
        cost = CostOfPowerPack(packIndex);
        if (!CanPay(cost)) {
            return {};
        }
        SavedClay()->Subtract(0, cost);
    }
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    const int count = powerups != nullptr ? powerups->PowerPlaysInPack(packIndex, _ID) : 0;
    _PowerPlaysRemaining += count;
    return {true, count, cost};
}

void HillData::PowerPlayUsed() {
    if (_PowerPlaysRemaining > 0) {
        --_PowerPlaysRemaining;
        return;
    }
    engine::LogInfo("Using up non existent powerplay");
}

bool HillData::HasSomethingNewInShop() const {
    return _State == LockState::Unlocked && _LastSeenNumberAffordableItems < QuibController::NumAffordableItems();
}

bool HillData::Completed() const {
    if (_State != LockState::Purchased) {
        return false;
    }
    const HillDefinition* definition = Definition();
    const SaveData* save = SaveData::Instance();
    if (definition == nullptr || save == nullptr) {
        return false;
    }
    for (const CastId& slot : definition->_CreatureSlots) {
        const CastData* cast = save->Casts.GetCast(slot);
        if (cast == nullptr) {
            // Nothing could ever buy it, so it must not keep the hill from completing.
            if (!std::exchange(_warnedMissingCast, true)) {
                engine::LogWarning(engine::Format("Hill {0} has a creature slot for {1}, which no monster makes", _ID,
                                                  slot.ToString()));
            }
            continue;
        }
        if (cast->GetStateOnHill(_ID) != LockState::Purchased) {
            return false;
        }
    }
    return true;
}

bool HillData::OnLastQuest() const {
    const QuestDatabase* quests = QuestDatabase::Instance();
    const int count = quests != nullptr ? quests->QuestCount(_ID) : 0;
    return _CurrentQuestIndex >= count - 1;
}

bool HillData::OnQuestCompleted() {
    ++_CurrentQuestIndex;
    _CurrentQuestFails = 0;
    const QuestDatabase* quests = QuestDatabase::Instance();
    const int count = quests != nullptr ? quests->QuestCount(_ID) : 0;
    // At or past the end, so an index saved against a longer list still wraps.
    if (_CurrentQuestIndex < count) {
        return false;
    }
    _CurrentQuestIndex = 0;
    ++_BeastDefeatedCount;
    return true;
}

void HillData::ResetQuests() {
    _CurrentQuestIndex = 0;
    _BeastDefeatedCount = 0;
}

bool HillData::MonsterLoveUnlocked() const { return FeaturesEnabled::MonsterLove() && _BeastDefeatedCount > 0; }

std::string HillData::ToString() const {
    return engine::Format("Id : {0} - State : {1} - Level {2} - Defeated {3} - Score {4} - _PowerPlays {5} ", _ID,
                          LockStateName(_State), _UpgradeLevel, _BeastDefeatedCount, _BestScore, _PowerPlaysRemaining);
}

nlohmann::json HillData::GetHash() const {
    return {
        {"State", std::to_string(static_cast<int>(_State))},
        {"Level", std::to_string(_UpgradeLevel)},
        {"LevelAnimated", std::to_string(_UpgradeLevelAnimated)},
        {"BestTime", engine::FormatInvariant(_BestTime)},
        {"BestScore", engine::FormatInvariant(_BestScore)},
        {"PowerPlays", std::to_string(_PowerPlaysRemaining)},
        {"LastQuib", std::to_string(_LastQuibItem)},
        {"QuibItems", std::to_string(_LastSeenNumberAffordableItems)},
        {"NumPlays", std::to_string(_NumPlays)},
        {"CurrentQuest", std::to_string(_CurrentQuestIndex)},
        {"Beast", std::to_string(_BeastDefeatedCount)},
        {"MLBest", engine::FormatInvariant(_BestScoreMonsterLove)},
        {"CurrentQuestFails", std::to_string(_CurrentQuestFails)},
        {"MonsterloveSeenUnlocked", _MonsterloveSeenUnlocked ? "True" : "False"},
    };
}

void HillData::Decode(const nlohmann::json& record, const engine::Version& fileVersion, bool adding) {
    const StoredHill stored(record, _ID);
    // Quest progress was first saved in 29.2.000; older files keep the record's own.
    const bool hasQuests = fileVersion >= engine::Version({29, 2, 0});
    const std::optional<int> quest = hasQuests ? stored.Int("CurrentQuest") : std::nullopt;
    const std::optional<int> beast = hasQuests ? stored.Int("Beast") : std::nullopt;
    if (adding) {
        KeepLarger(_State, stored.State());
        KeepLarger(_UpgradeLevel, stored.Int("Level"));
        const std::optional<float> bestTime = stored.Float("BestTime");
        if (bestTime && *bestTime > 0 && *bestTime < _BestTime) {
            _BestTime = *bestTime;
        }
        KeepLarger(_BestScore, stored.Float("BestScore"));
        Sum(_PowerPlaysRemaining, stored.Int("PowerPlays"));
        Sum(_NumPlays, stored.Int("NumPlays"));
        KeepLarger(_CurrentQuestIndex, quest);
        KeepLarger(_BeastDefeatedCount, beast);
    } else {
        Replace(_State, stored.State());
        Replace(_UpgradeLevel, stored.Int("Level"));
        Replace(_UpgradeLevelAnimated, stored.Int("LevelAnimated"));
        Replace(_BestTime, stored.Float("BestTime"));
        Replace(_BestScore, stored.Float("BestScore"));
        Replace(_PowerPlaysRemaining, stored.Int("PowerPlays"));
        Replace(_NumPlays, stored.Int("NumPlays"));
        Replace(_CurrentQuestIndex, quest);
        Replace(_BeastDefeatedCount, beast);
    }
    Replace(_LastQuibItem, stored.Int("LastQuib"));
    Replace(_LastSeenNumberAffordableItems, stored.Int("QuibItems"));
    Replace(_BestScoreMonsterLove, stored.Float("MLBest", false));
    Replace(_CurrentQuestFails, stored.Int("CurrentQuestFails", false));
    Replace(_MonsterloveSeenUnlocked, stored.Bool("MonsterloveSeenUnlocked"));
}

} // namespace squelbo
