#pragma once

#include "content/PrizeDefinition.h"
#include "content/ProceduralPrize.h"

#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace squelbo {

// The prize progress of one hill: which prize comes next and the metres counted towards it.
// It listens for its hill's upgrades, so it stays where it was made.
class HillPrizeData {
public:
    explicit HillPrizeData(int hillID);
    HillPrizeData(const HillPrizeData&) = delete;
    HillPrizeData& operator=(const HillPrizeData&) = delete;

    void SetHillID(int hillID);
    // A listed prize waits until the hill reaches its upgrade level; after the list, prizes are generated.
    void SetNextPrize();
    void AwardPrize();
    void AddMetersTowardsCurrentPrize();
    bool PrizeShouldBeAwarded() const;
    // -1 while there is no next prize.
    int MetersToNextPrize() const;
    bool RunOutOfDatabasePrizes() const;
    // None while the next prize waits for a hill upgrade, or the hill has no prize list.
    const PrizeDefinition* NextPrize() const { return _nextPrize ? &*_nextPrize : nullptr; }
    std::string ToString() const;

    nlohmann::json GetHash() const;
    void Decode(const nlohmann::json& record, bool adding);

    int HillID = -1;
    int PrizeIndex = 0;
    int MetersFlownSinceLastPrize = 0;

private:
    // Looked up on each use rather than held, so it never outlives the prize database.
    const HillPrizeDefintions* Database() const;

    ProceduralPrize _proceduralPrize;
    // A copy, for the same reason.
    std::optional<PrizeDefinition> _nextPrize;
    engine::ScopedConnection _hillUpgraded;
};

} // namespace squelbo
