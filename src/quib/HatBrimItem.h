#pragma once

#include "content/CastId.h"
#include "content/LockState.h"
#include "content/ObstacleType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace squelbo {

class CastData;
class HillDefinition;

// One thing the shop sells for clay: a monster cast, the unlock or an expansion of the current
// hill, or a pack of power plays for it. Prices and lock states are always the current hill's.
class HatBrimItem {
public:
    enum class ItemType { None = 0, Cast = 1, Hill = 2, PowerPlay = 3 };

    static constexpr const char* MonsterIconResourcePath = "DurIzevid/MonsterIcons";
    static constexpr const char* HillIconResourcePath = "DurIzevid/HillIcons/";
    static constexpr const char* HillIcon = "HillUpgrade";
    static constexpr const char* PowerPlayIconResourcePath = "DurIzevid/PowerPlayIcons/";
    static constexpr const char* PowerPlayNameStub = "PowerPlayQuib";

    HatBrimItem() = default;
    explicit HatBrimItem(ItemType type) : Type(type) {}

    // The makers; each refuses an item of another type with an error.
    void AddCastData(const CastData& cast, const std::vector<std::shared_ptr<engine::Texture>>& monsterIcons);
    void AddHillData(int level);
    // The one power-play icon is loaded by the caller, once per list.
    void AddPowerPlayData(int pack, std::shared_ptr<engine::Texture> icon);
    static std::shared_ptr<engine::Texture> LoadPowerPlayIcon();

    float Cost() const;
    // Broken content (a price below 0 or not finite) is never affordable.
    bool CanAfford() const;
    squelbo::LockState LockState() const;
    bool IsPurchased() const { return LockState() == squelbo::LockState::Purchased; }
    bool ShouldBeDisplayed() const;
    std::string Info() const;
    std::string UniqueName() const;
    // The wheel's order: negative when this item comes first.
    int CompareTo(const HatBrimItem& other) const;
    bool operator<(const HatBrimItem& other) const { return CompareTo(other) < 0; }

    // The cast record, found again on every call: a new save replaces the records.
    CastData* Cast() const;

    ItemType Type = ItemType::None;
    std::shared_ptr<engine::Texture> Texture;
    std::string Name;
    CastId CastIdentity;
    int PowerPlayPackIndex = 0;
    int UpgradeLevel = 0;

private:
    bool RefuseType(ItemType wanted, const char* message) const;
    bool HasPack() const;
    std::optional<float> Price() const;
    int CastUnlockLevel(const HillDefinition* hill) const;
    squelbo::LockState HillLockState() const;

    // Kept from the making, so asking whether a hill shows the cast needs no search of the save.
    ObstacleType _mouldType = ObstacleType::Creature;
    bool _hasMould = false;
    mutable bool _reportedBadPrice = false;
};

} // namespace squelbo
