/*
 * Tracks how far the player has come towards the next prize on one hill and works out which prize
 * that is. Metres are counted only while a prize is pending; once the count reaches the prize's
 * Beans(), the prize is due, and AwardPrize hands it out, moves PrizeIndex on and chooses again.
 * SetNextPrize makes the choice from the prize list and the hill's saved level, so it also runs
 * after an upgrade of this hill and after a decode.
 */
#include "data/HillPrizeData.h"

#include "content/PrizeDatabase.h"
#include "data/HillData.h"
#include "data/SaveData.h"
#include "data/SavePrizeRecipient.h"
#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {
namespace {

// Null without a save or a record for the hill; SetNextPrize then leaves no prize pending.
const HillData* SavedHill(int hillID) {
    const SaveData* save = SaveData::Instance();
    return save != nullptr ? save->Hills.GetHillByID(hillID) : nullptr;
}

} // namespace

HillPrizeData::HillPrizeData(int hillID) {
    SetHillID(hillID);
    // Reads HillID and the hill's saved level, so the id must be set first and the save's hill
    // records must already exist.
    SetNextPrize();
    _hillUpgraded = HillData::HillUpgradedEvent.SubscribeScoped([this](int upgradedHill, int /*level*/) {
        if (upgradedHill == HillID) {
            SetNextPrize();
        }
    });
}

void HillPrizeData::SetHillID(int hillID) {
    HillID = hillID;
    _proceduralPrize.SetHillID(hillID);
}

const HillPrizeDefintions* HillPrizeData::Database() const {
    const PrizeDatabase* database = PrizeDatabase::Instance();
    return database != nullptr ? database->PrizesForHill(HillID) : nullptr;
}

// A missing list counts as length 0. With 10 listed prizes, indexes 0 to 9 come from the list and
// 10 is the first generated one.
bool HillPrizeData::RunOutOfDatabasePrizes() const {
    const HillPrizeDefintions* list = Database();
    return PrizeIndex >= (list != nullptr ? list->NumPrizes() : 0);
}

void HillPrizeData::SetNextPrize() {
    // Cleared first, so an early return or a level that is still too low leaves no prize pending.
    _nextPrize.reset();
    const HillPrizeDefintions* list = Database();
    const HillData* hill = SavedHill(HillID);
    if (list == nullptr || hill == nullptr) {
        return;
    }
    if (RunOutOfDatabasePrizes()) {
        _proceduralPrize.Generate(PrizeIndex);
        _nextPrize = _proceduralPrize.Definition();
        return;
    }
    const PrizeDefinition* listed = list->GetPrize(PrizeIndex);
    // A prize with HillUpgrade 2 stays back at level 1; the upgrade event runs this choice again
    // at level 2.
    if (listed != nullptr && hill->UpgradeLevel >= listed->HillUpgrade) {
        _nextPrize = *listed;
    }
}

void HillPrizeData::AwardPrize() {
    if (!_nextPrize) {
        return;
    }
    // A copy: awarding may change the hills and with them the next prize.
    const PrizeDefinitionData awarded = _nextPrize->Data;
    SavePrizeRecipient recipient(SaveData::Instance());
    awarded.Award(recipient);
    ++PrizeIndex;
    // Metres beyond the prize's price are dropped, not carried over to the next one.
    MetersFlownSinceLastPrize = 0;
    SetNextPrize();
}

void HillPrizeData::AddMetersTowardsCurrentPrize() {
    if (_nextPrize) {
        ++MetersFlownSinceLastPrize;
    }
}

bool HillPrizeData::PrizeShouldBeAwarded() const {
    return _nextPrize && MetersFlownSinceLastPrize >= _nextPrize->Beans();
}

int HillPrizeData::MetersToNextPrize() const {
    return _nextPrize ? _nextPrize->Beans() - MetersFlownSinceLastPrize : -1;
}

std::string HillPrizeData::ToString() const {
    return engine::Format("HillID : {0} - PrizeIndex : {1}", HillID, PrizeIndex);
}

nlohmann::json HillPrizeData::GetHash() const {
    return {{"HillID", std::to_string(HillID)},
            {"PrizeIndex", std::to_string(PrizeIndex)},
            {"MetersFlownSincePrize", std::to_string(MetersFlownSinceLastPrize)}};
}

void HillPrizeData::Decode(const nlohmann::json& record, bool adding) {
    const StoredValues stored(record, "hill " + std::to_string(HillID), "prize");
    const std::optional<int> hillID = stored.Int("HillID");
    if (!hillID) {
        return;
    }
    if (*hillID != HillID) {
        engine::LogError(engine::Format(
            "Trying to decode hill prize data for hill {0} into hill prize data for hill {1}", *hillID, HillID));
        return;
    }
    std::optional<int> index = stored.Int("PrizeIndex");
    const std::optional<int> metres = stored.Int("MetersFlownSincePrize");
    if (index && *index < 0) {
        engine::LogWarning(engine::Format("Saved prize index {0} of hill {1} read as 0", *index, HillID));
        index = 0;
    }
    // Merging takes the stored progress only when it is behind this one.
    if (!adding || (index && *index < PrizeIndex)) {
        // On a full load the two values are taken separately: a missing index keeps the current
        // one and the metres are still read.
        if (index) {
            PrizeIndex = *index;
        }
        if (metres) {
            MetersFlownSinceLastPrize = *metres;
        }
    }
    SetNextPrize();
}

} // namespace squelbo
