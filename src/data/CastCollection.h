#pragma once

#include "data/CastData.h"

#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace squelbo {

class ObstacleCasts;
class StoredValues;

// Every cast's lock state on every hill. The purchasable list shares the records of the full
// list, so the collection moves but never copies.
class CastCollection {
public:
    CastCollection() = default;
    CastCollection(const CastCollection&) = delete;
    CastCollection& operator=(const CastCollection&) = delete;
    CastCollection(CastCollection&&) noexcept = default;
    CastCollection& operator=(CastCollection&&) noexcept = default;

    // Fills both lists from the monster definitions.
    void CreateCollectionData();

    const std::vector<std::unique_ptr<CastData>>& ObjectList() const { return _objectList; }
    const std::vector<CastData*>& PurchasableList() const { return _purchasableList; }
    int Count() const { return static_cast<int>(_objectList.size()); }
    int PurchasableCount() const { return static_cast<int>(_purchasableList.size()); }

    // None when no record has the id.
    CastData* GetCast(const CastId& id) const;
    // Pays colour-0 clay for a cast unlocked on the current hill.
    bool PurchaseCast(const CastId& id);
    bool CanPurchaseCast(const CastId& id) const;
    // True when any cast of the mould went from locked to unlocked on the current hill.
    bool UnlockCastsForMould(const std::string& mouldName);
    bool UnlockCast(const CastId& id);
    // Every purchasable cast owned on every hill, without the completion rewards.
    void PurchaseEveything();

    // Appends the casts that may spawn on the current hill.
    void GetCastsForLevel(ObstacleCasts& casts, bool ignoreLockState, bool allHillsAtOnce) const;

    nlohmann::json GetHash() const;
    void Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding);

private:
    CastData* FindPurchasable(const CastId& id) const;
    // The purchasable cast unlocked on the current hill that colour-0 clay covers; none otherwise.
    CastData* AffordableCast(const CastId& id) const;
    void DecodeCast(const StoredValues& values, bool adding);

    std::vector<std::unique_ptr<CastData>> _objectList;
    std::vector<CastData*> _purchasableList;
};

} // namespace squelbo
