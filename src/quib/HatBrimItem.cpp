/*
 * Answers what the shop wheel needs to know about one entry, be it a cast, a hill level or a power
 * play pack. An entry gets its identity, texture and name from the Add method that matches its
 * type, while price, lock state and text are looked up on each query, so they follow the current
 * hill and saved progress without a rebuild. Price feeds both the cost and the affordability, and
 * an empty price means there is nothing to sell. The comparison gives the wheel its order.
 */
#include "quib/HatBrimItem.h"

#include "content/ClayCollection.h"
#include "content/HillDefinition.h"
#include "content/ObstacleDefinition.h"
#include "content/PowerupDatabase.h"
#include "data/CastData.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "hill/CurrentHill.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace squelbo {
namespace {

// Stands in for a missing price in Cost, so that CompareTo places such a cast behind the priced
// ones of its level.
constexpr float Unaffordable = std::numeric_limits<float>::max();

const HillDefinition* CurrentDefinition() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->Definition() : nullptr;
}

HillData* CurrentRecord() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ProgressData() : nullptr;
}

int CurrentHillId() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->ID() : 0;
}

std::string HillName() {
    const CurrentHill* hill = CurrentHill::Instance();
    return hill != nullptr ? hill->LocalisedName() : std::string();
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Giving both ends makes strings of different lengths unequal instead of reading past the
    // shorter one. The casts are needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

int Order(float a, float b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

// True means refused: the item was made as another type, and the calling Add method returns before
// it changes anything.
bool HatBrimItem::RefuseType(ItemType wanted, const char* message) const {
    if (Type == wanted) return false;
    engine::LogError(message);
    return true;
}

void HatBrimItem::AddCastData(const CastData& cast, const std::vector<std::shared_ptr<engine::Texture>>& monsterIcons) {
    if (RefuseType(ItemType::Cast, "Bad hat brim item coding bum face!")) return;
    CastIdentity = cast.Id();
    // The mould's type is kept for ShouldBeDisplayed. Without a mould the flag stays false and the
    // cast is left off the wheel.
    if (const ObstacleDefinition* mould = cast.MouldInfo()) {
        _mouldType = mould->Type;
        _hasMould = true;
    }
    std::string iconName = cast.IconName();
    // A cast that names no icon of its own uses the one named after its mould. If neither search
    // finds a texture, the error is logged and the item still gets its name.
    if (iconName.empty()) iconName = cast.MouldName();
    const auto icon = std::find_if(monsterIcons.begin(), monsterIcons.end(),
                                   [&iconName](const auto& texture) { return texture && texture->Name() == iconName; });
    if (icon != monsterIcons.end()) {
        Texture = *icon;
    } else {
        engine::LogError(engine::Format("Couldn't find Monster Icon {0} for {1}", iconName, cast.MouldName()));
    }
    Name = Localization::GetFor3DText("MONSTER_" + cast.MouldName());
}

void HatBrimItem::AddHillData(int level) {
    if (RefuseType(ItemType::Hill, "Bad hat brim item coding, bum face!")) return;
    UpgradeLevel = level;
    const std::string path = engine::Format("{0}{1}{2}", HillIconResourcePath, HillIcon, level);
    Texture = engine::ContentStore::Instance().Load<engine::Texture>(path);
    if (!Texture) engine::LogError(engine::Format("Couldn't find Hill Icon {0}", path));
    // Level 0 is the purchase of the hill itself, and levels from 1 upwards are its expansions.
    Name = Localization::GetFor3DText(level <= 0 ? "Quib_UnlockHill" : "Quib_ExpandHill");
}

void HatBrimItem::AddPowerPlayData(int pack, std::shared_ptr<engine::Texture> icon) {
    if (RefuseType(ItemType::PowerPlay, "Bad hat brim item coding, bum face!")) return;
    PowerPlayPackIndex = pack;
    // The caller passes one loaded icon for each pack, so the move takes only this call's own
    // pointer to the shared texture.
    Texture = std::move(icon);
    Name = Localization::GetFor3DText("POWERUP_Title");
}

std::shared_ptr<engine::Texture> HatBrimItem::LoadPowerPlayIcon() {
    const std::string path = engine::Format("{0}{1}", PowerPlayIconResourcePath, PowerPlayNameStub);
    std::shared_ptr<engine::Texture> icon = engine::ContentStore::Instance().Load<engine::Texture>(path);
    if (!icon) engine::LogError(engine::Format("Couldn't find Powerplay Icon for {0}", path));
    return icon;
}

// Asking for a pack the hill lacks logs each time, and every refresh would ask.
bool HatBrimItem::HasPack() const {
    const PowerupDatabase* powerups = PowerupDatabase::Instance();
    return powerups != nullptr && PowerPlayPackIndex >= 0 && PowerPlayPackIndex < powerups->NumPowerPlayPacks(CurrentHillId());
}

// Looked up by identity on each call, so the item holds no pointer into the save data. Null for
// other types and without a save.
CastData* HatBrimItem::Cast() const {
    if (Type != ItemType::Cast) return nullptr;
    SaveData* save = SaveData::Instance();
    return save != nullptr ? save->Casts.GetCast(CastIdentity) : nullptr;
}

// Nothing to sell: a cast without its record or mould, a level or a pack the current hill lacks.
std::optional<float> HatBrimItem::Price() const {
    switch (Type) {
    case ItemType::Cast: {
        const CastData* cast = Cast();
        if (cast == nullptr || cast->MouldInfo() == nullptr) return std::nullopt;
        return cast->Cost();
    }
    case ItemType::Hill: {
        // Asking for a level the hill lacks logs each time, and would price it at 0.
        const HillDefinition* hill = CurrentDefinition();
        if (hill == nullptr || UpgradeLevel < 0 || UpgradeLevel > hill->MaxUpgradeLevel()) return std::nullopt;
        return hill->CostOfUpgradeLevel(UpgradeLevel);
    }
    case ItemType::PowerPlay:
        if (!HasPack()) return std::nullopt;
        // HasPack has just shown that the database exists, so its instance is used here without
        // another check.
        return PowerupDatabase::Instance()->CostOfPack(PowerPlayPackIndex, CurrentHillId());
    // An item of no type has a price of -1, not an empty one. CanAfford turns such items away
    // before it asks for the price.
    case ItemType::None: return -1.0f;
    }
    return -1.0f;
}

float HatBrimItem::Cost() const { return Price().value_or(Unaffordable); }

bool HatBrimItem::CanAfford() const {
    const SaveData* save = SaveData::Instance();
    if (save == nullptr || Type == ItemType::None) return false;
    const std::optional<float> price = Price();
    // Having nothing to sell is an ordinary case and stays quiet, unlike the infinite, undefined
    // or negative price reported below.
    if (!price) return false;
    if (!std::isfinite(*price) || *price < 0) {
        // Refreshes ask every frame the tile changes; one report is enough.
        if (!_reportedBadPrice) {
            engine::LogError(engine::Format("Shop item {0} has a broken price {1}", UniqueName(), *price));
            _reportedBadPrice = true;
        }
        return false;
    }
    return save->ClayCollected.CanSubtract(0, *price);
}

LockState HatBrimItem::HillLockState() const {
    const HillData* record = CurrentRecord();
    // A hill without a record counts as level -1, which makes level 0 the next one to buy. With a
    // recorded level of 1, items 0 and 1 are purchased, 2 is unlocked and 3 is locked.
    const int level = record != nullptr ? record->UpgradeLevel : -1;
    if (level >= UpgradeLevel) return squelbo::LockState::Purchased;
    return UpgradeLevel == level + 1 ? squelbo::LockState::Unlocked : squelbo::LockState::Locked;
}

LockState HatBrimItem::LockState() const {
    switch (Type) {
    case ItemType::Cast: {
        const CastData* cast = Cast();
        return cast != nullptr ? cast->StateOnCurrentHill() : squelbo::LockState::Locked;
    }
    case ItemType::Hill: return HillLockState();
    case ItemType::PowerPlay: {
        // A pack never reports Purchased: it is on sale for as long as the hill itself is not
        // locked, whatever was bought before.
        const HillData* record = CurrentRecord();
        return record != nullptr && record->State != squelbo::LockState::Locked ? squelbo::LockState::Unlocked
                                                                                 : squelbo::LockState::Locked;
    }
    case ItemType::None: return squelbo::LockState::Unlocked;
    }
    return squelbo::LockState::Locked;
}

// Hill levels and packs show in any lock state, so the player also sees what is owned or still
// locked. A cast shows only on a hill that uses its mould type and identity.
bool HatBrimItem::ShouldBeDisplayed() const {
    switch (Type) {
    case ItemType::Hill:
    case ItemType::PowerPlay: return true;
    case ItemType::Cast: {
        const HillDefinition* hill = CurrentDefinition();
        return hill != nullptr && _hasMould && hill->UsesCast(_mouldType, CastIdentity);
    }
    case ItemType::None: return false;
    }
    return false;
}

std::string HatBrimItem::Info() const {
    if (Type == ItemType::None) return {};
    // Checked before the type, so a lack of clay replaces the usual text for anything that is
    // otherwise ready to buy. Locked and purchased items keep their own texts.
    if (LockState() == squelbo::LockState::Unlocked && !CanAfford()) {
        return Localization::GetFor3DText("Quib_NotEnoughClay");
    }
    const std::string hill = HillName();
    switch (Type) {
    case ItemType::PowerPlay: {
        // A pack the hill lacks counts as 0 without asking the database for it, and 0 or 1 takes
        // the singular text.
        const int count = HasPack() ? PowerupDatabase::Instance()->PowerPlaysInPack(PowerPlayPackIndex, CurrentHillId()) : 0;
        return count >= 2 ? Localization::GetFor3DText("Quib_Blackboard_PowerPlays", count, hill)
                          : Localization::GetFor3DText("Quib_Blackboard_PowerPlay", hill);
    }
    case ItemType::Hill: {
        const HillDefinition* definition = CurrentDefinition();
        const HillData* record = CurrentRecord();
        const int maxLevel = definition != nullptr ? definition->MaxUpgradeLevel() : 0;
        // Compares the hill's own level, not this item's, so once the hill is fully upgraded all
        // its level items show the same text.
        if (record != nullptr && record->UpgradeLevel >= maxLevel) {
            return Localization::GetFor3DText("Quib_Blackboard_MaxUpgrade", hill);
        }
        if (UpgradeLevel >= 1) {
            // Levels are counted from 1 for the player: item level 1 on a hill with a maximum
            // level of 3 reads as 2 of 4.
            return Localization::GetFor3DText("Quib_Blackboard_ExpandHill", hill, UpgradeLevel + 1, maxLevel + 1);
        }
        return Localization::GetFor3DText("Quib_Blackboard_UnlockHill", hill);
    }
    case ItemType::Cast: {
        const CastData* cast = Cast();
        switch (cast != nullptr ? cast->StateOnCurrentHill() : squelbo::LockState::Locked) {
        case squelbo::LockState::Locked: return Localization::GetFor3DText("Quib_Blackboard_UnlockMonster", hill);
        case squelbo::LockState::Purchased: return Localization::GetFor3DText("Quib_Blackboard_MonsterOwnedNew", Name);
        case squelbo::LockState::Unlocked: return Localization::GetFor3DText("Quib_Blackboard_Mould", Name, hill);
        }
        return {};
    }
    case ItemType::None: break;
    }
    return {};
}

// Hill and pack names contain the current hill's id, so the same entry has another name on another
// hill. A cast's name does not depend on the hill.
std::string HatBrimItem::UniqueName() const {
    switch (Type) {
    case ItemType::Cast: return engine::Format("Creature_{0}_{1}", CastIdentity.MouldName, CastIdentity.ColourIndex);
    case ItemType::Hill: return engine::Format("Hill_{0}_{1}", CurrentHillId(), UpgradeLevel);
    case ItemType::PowerPlay: return engine::Format("Hill_{0}_PowerPlay_{1}", CurrentHillId(), PowerPlayPackIndex);
    case ItemType::None: break;
    }
    return "unknown";
}

int HatBrimItem::CastUnlockLevel(const HillDefinition* hill) const {
    if (hill == nullptr) return 0;
    const auto& levels = hill->UpgradeLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The position in the list is the upgrade level, and the first match wins. A cast that no
        // level unlocks gets 0 and so sorts with the casts of the first level.
        if (SameIgnoringCase(levels[i].CreatureUnlock, CastIdentity.MouldName)) return static_cast<int>(i);
    }
    return 0;
}

int HatBrimItem::CompareTo(const HatBrimItem& other) const {
    const bool power = Type == ItemType::PowerPlay;
    const bool otherPower = other.Type == ItemType::PowerPlay;
    if (power || otherPower) {
        if (power != otherPower) return power ? 1 : -1;
        // The operands are swapped to put higher packs first: packs 0, 1 and 2 appear as 2, 1, 0,
        // after all other items.
        return Order(static_cast<float>(other.PowerPlayPackIndex), static_cast<float>(PowerPlayPackIndex));
    }
    const HillDefinition* hill = CurrentDefinition();
    const bool isHill = Type == ItemType::Hill;
    const bool otherHill = other.Type == ItemType::Hill;
    // A cast ranks by the level that unlocks it, which places it right behind that level's hill
    // item: hill 0, its casts, hill 1, its casts and so on.
    const int level = isHill ? UpgradeLevel : CastUnlockLevel(hill);
    const int otherLevel = otherHill ? other.UpgradeLevel : other.CastUnlockLevel(hill);
    if (level != otherLevel) return level < otherLevel ? -1 : 1;
    if (isHill != otherHill) return isHill ? -1 : 1;
    // Two hill items of the same level are equal, and the wheel's stable sort keeps them in list
    // order.
    if (isHill) return 0;
    // Within a level the cheaper cast comes first, and the colour index decides between equal
    // costs.
    if (const int byCost = Order(Cost(), other.Cost()); byCost != 0) return byCost;
    return Order(static_cast<float>(CastIdentity.ColourIndex), static_cast<float>(other.CastIdentity.ColourIndex));
}

} // namespace squelbo
