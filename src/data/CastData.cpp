/*
 * Keeps one cast's lock state per hill and takes its price, icon and colour from the mould
 * definition, with a fallback for each when there is no definition. Of the ways to change a state,
 * only SetStateOnCurrentHill can pay a reward. It checks whether the hill is complete before and
 * after storing the state, and that check reads cast states back through the save.
 */
#include "data/CastData.h"

#include "content/HillDatabase.h"
#include "content/ObstacleDefinition.h"
#include "content/PlayedHill.h"
#include "data/SaveData.h"

#include "engine/core/Object.h"
#include "engine/text/Format.h"

#include <algorithm>
#include <limits>

namespace squelbo {
namespace {

bool HillCompleted(const SaveData& save, int hillID) {
    const HillData* hill = save.Hills.GetHillByID(hillID);
    return hill != nullptr && hill->Completed();
}

// Runs only for the assignment that completed the hill, so later changes on a completed hill
// never pay out again.
void RewardCompletedHill(SaveData& save, int hillID) {
    HillData* hill = save.Hills.GetHillByID(hillID);
    if (hill == nullptr || !hill->Completed()) {
        return;
    }
    std::vector<HillData>& hills = save.Hills.Hills;
    // The hill just completed is part of this test. Finishing the last open hill therefore raises
    // only the all-hills event and gives every hill one power play, that hill included; any other
    // completion gives one to its own hill alone.
    if (std::all_of(hills.begin(), hills.end(), [](const HillData& each) { return each.Completed(); })) {
        CastData::CastPurchaseCompletesAllHillsEvent.Raise();
        for (HillData& each : hills) {
            ++each.PowerPlaysRemaining;
        }
    } else {
        CastData::CastPurchaseCompletesHillEvent.Raise();
        ++hill->PowerPlaysRemaining;
    }
}

} // namespace

float CastData::Cost() const {
    const ObstacleDefinition* definition = MouldInfo();
    return definition != nullptr ? definition->CostForColour(ColourIndex()) : std::numeric_limits<float>::max();
}

std::string CastData::IconName() const {
    const ObstacleDefinition* definition = MouldInfo();
    if (definition == nullptr || definition->IconTextureName.empty()) {
        return MouldName();
    }
    return definition->IconTextureName;
}

HSVColour CastData::Colour() const {
    const ObstacleDefinition* definition = MouldInfo();
    return definition != nullptr ? definition->GetColour(ColourIndex()) : HSVColour::NoShift();
}

LockState CastData::StateOnCurrentHill() const { return GetStateOnHill(PlayedHill::CurrentID()); }

void CastData::SetStateOnCurrentHill(LockState state) {
    const int hillID = PlayedHill::CurrentID();
    SaveData* save = SaveData::Instance();
    // Has to be read before the state is stored. Read afterwards, the completing purchase would
    // look like a change on a finished hill and its reward would be skipped.
    const bool wasCompleted = save != nullptr && HillCompleted(*save, hillID);
    States[hillID] = state;
    if (save != nullptr && !wasCompleted) {
        RewardCompletedHill(*save, hillID);
    }
}

LockState CastData::GetStateOnHill(int hillID) const {
    const auto found = States.find(hillID);
    return found != States.end() ? found->second : LockState::Locked;
}

void CastData::SetStateForAllHills(LockState state) {
    const HillDatabase* hills = HillDatabase::Instance();
    if (hills == nullptr) {
        return;
    }
    for (const auto& definition : hills->Definitions) {
        if (definition) {
            // Written straight into the map, so no completion event or power play follows.
            States[definition->ID] = state;
        }
    }
}

std::string CastData::ToString() const {
    return engine::Format("Name : {0} - ColourIndex : {1} - State : {2} - Cost {3}", MouldName(), ColourIndex(),
                          LockStateName(StateOnCurrentHill()), Cost());
}

} // namespace squelbo
