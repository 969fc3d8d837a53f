#pragma once

#include "data/HillPrizeData.h"

#include "engine/text/Version.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace squelbo {

// The prize progress of each of the five hills. Records are held by pointer because each
// listens for hill upgrades; moving the collection keeps them where they are.
class PrizeCollection {
public:
    static constexpr int HillCount = 5;

    // Records for hills 1 to 5, in that order.
    void CreateCollectionData();
    // Runs once every section has been read, since next prizes depend on the hill levels.
    void SetNextPrizes();

    // None when no record has the hill id.
    HillPrizeData* DataForHill(int hillID) const;
    const PrizeDefinition* NextPrize(int hillID) const;
    // -1 without a record or a next prize.
    int MetersToNextPrize(int hillID) const;
    // -1 without a record.
    int CurrentPrizeIndexForHill(int hillID) const;

    nlohmann::json GetHash() const;
    void Decode(const nlohmann::json* section, const engine::Version& fileVersion, bool adding);

    std::vector<std::unique_ptr<HillPrizeData>> ProgressData;
};

} // namespace squelbo
