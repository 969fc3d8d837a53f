/*
 * Owns the prize records of all hills and passes each question to the record with the matching
 * hill id. The records must be created before a save is decoded, because decoding only fills
 * existing records and never adds one.
 */
#include "data/PrizeCollection.h"

#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace squelbo {

void PrizeCollection::CreateCollectionData() {
    // Destroys the old records, so pointers handed out by DataForHill end here.
    ProgressData.clear();
    for (int hillID = 1; hillID <= HillCount; ++hillID) {
        ProgressData.push_back(std::make_unique<HillPrizeData>(hillID));
    }
}

// A record without an entry in the save is not decoded, so this call is what brings its next prize
// into line with the loaded hill levels.
void PrizeCollection::SetNextPrizes() {
    for (const auto& record : ProgressData) {
        record->SetNextPrize();
    }
}

HillPrizeData* PrizeCollection::DataForHill(int hillID) const {
    for (const auto& record : ProgressData) {
        if (record->HillID == hillID) {
            return record.get();
        }
    }
    return nullptr;
}

const PrizeDefinition* PrizeCollection::NextPrize(int hillID) const {
    const HillPrizeData* record = DataForHill(hillID);
    return record != nullptr ? record->NextPrize() : nullptr;
}

int PrizeCollection::MetersToNextPrize(int hillID) const {
    const HillPrizeData* record = DataForHill(hillID);
    return record != nullptr ? record->MetersToNextPrize() : -1;
}

int PrizeCollection::CurrentPrizeIndexForHill(int hillID) const {
    const HillPrizeData* record = DataForHill(hillID);
    return record != nullptr ? record->PrizeIndex : -1;
}

nlohmann::json PrizeCollection::GetHash() const {
    nlohmann::json section = nlohmann::json::object();
    for (std::size_t position = 0; position < ProgressData.size(); ++position) {
        // The key is the position, so hill 1 is written under "0"; Decode finds the record by the
        // HillID inside the entry and uses the key only in messages.
        section[std::to_string(position)] = ProgressData[position]->GetHash();
    }
    return section;
}

void PrizeCollection::Decode(const nlohmann::json* section, const engine::Version& /*fileVersion*/, bool adding) {
    if (section == nullptr || !section->is_object()) {
        return;
    }
    for (const auto& [key, value] : section->items()) {
        const std::optional<int> hillID = StoredValues(value, "entry " + key, "prize").Int("HillID");
        HillPrizeData* record = hillID ? DataForHill(*hillID) : nullptr;
        if (record == nullptr) {
            engine::LogWarning("Ignoring saved prize progress " + key + ": no such hill in " +
                               engine::Json::Dump(value));
            continue;
        }
        record->Decode(value, adding);
    }
}

} // namespace squelbo
