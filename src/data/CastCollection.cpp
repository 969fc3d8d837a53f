/*
 * Builds one record per mould and colour from the obstacle definitions, answers purchase, unlock
 * and spawn queries against those records, and moves their states to and from JSON. The full list
 * owns the records and the purchasable list points into it, so the two are always rebuilt
 * together. CreateCollectionData has to run before Decode, which updates records it can find and
 * never adds one. The purchase query and the purchase itself share AffordableCast, so they apply
 * the same tests. Buying and unlocking act on the hill PlayedHill reports as current, while Decode
 * writes each hill by id and pays no completion reward.
 */
#include "data/CastCollection.h"

#include "content/HillDatabase.h"
#include "content/ObstacleCasts.h"
#include "content/ObstacleDatabase.h"
#include "content/PlayedHill.h"
#include "data/SaveData.h"
#include "foundation/StoredValues.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"

#include <algorithm>

namespace squelbo {
namespace {

// Taken from the length of InitialState, so the loop that copies the initial states cannot index
// past its end.
constexpr int ObstacleHillCount = static_cast<int>(std::tuple_size_v<decltype(ObstacleDefinition::InitialState)>);

// The match is exact and anything unrecognised becomes Locked, so an unknown state name in a save
// never grants a cast.
LockState StateNamed(std::string_view name) {
    if (name == LockStateName(LockState::Unlocked)) {
        return LockState::Unlocked;
    }
    if (name == LockStateName(LockState::Purchased)) {
        return LockState::Purchased;
    }
    return LockState::Locked;
}

// "1|Unlocked|2|Locked|" back into states; a repeated hill keeps its first state.
std::map<int, LockState> ParseStates(const std::string& text) {
    std::map<int, LockState> states;
    const std::vector<std::string> parts = engine::Split(text, '|');
    // The i + 1 bound skips a last part that has no partner, such as an id whose state was cut off
    // or an empty part after the final '|'.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::optional<int> hillID = StoredValues::WholeNumber(parts[i]);
        if (!hillID) {
            engine::LogWarning(engine::Format("Ignoring saved cast state for hill \"{0}\"", parts[i]));
            continue;
        }
        states.emplace(*hillID, StateNamed(parts[i + 1]));
    }
    return states;
}

// Puts a '|' after every item, the last one included, so states {1: Unlocked, 2: Locked} give the
// "1|Unlocked|2|Locked|" that ParseStates reads.
std::string StatesText(const std::map<int, LockState>& states) {
    std::string text;
    // Built by hand: a full save writes this for every cast.
    for (const auto& [hillID, state] : states) {
        text += std::to_string(hillID);
        text += '|';
        text += LockStateName(state);
        text += '|';
    }
    return text;
}

// A price that is no price (below 0, not a number) is refused as the clay test.
bool CanPayColourZero(float cost) {
    const SaveData* save = SaveData::Instance();
    return save != nullptr && save->ClayCollected.CanSubtract(0, cost);
}

} // namespace

void CastCollection::CreateCollectionData() {
    // Destroys the old records, so a CastData pointer handed out before this call must not be used
    // after it. The purchasable list has to be emptied too, as it points at the same records.
    _objectList.clear();
    _purchasableList.clear();
    const ObstacleDatabase* database = ObstacleDatabase::Instance();
    if (database == nullptr) {
        return;
    }
    for (const auto& ref : database->ObstacleDefinitions()) {
        ObstacleDefinition* definition = ref.Get();
        if (definition == nullptr) {
            continue;
        }
        const std::string& name = definition->GetObject().Name();
        int colours = static_cast<int>(definition->Colours.size());
        if (colours == 0) {
            if (definition->Type != ObstacleType::Native && definition->Type != ObstacleType::PowerUp) {
                engine::LogWarning("No Colours set for " + name);
            }
            // Counting no colours as one still gives the definition a record, at colour 0.
            colours = 1;
        }
        const bool purchasable = definition->CanBePurchased;
        // With 3 colours, a purchasable definition gets records for colours 0, 1 and 2; one that
        // cannot be bought gets colour 0 alone.
        for (int colour = 0; colour < (purchasable ? colours : 1); ++colour) {
            auto cast = std::make_unique<CastData>(CastId(name, colour));
            cast->SetMouldInfo(definition);
            for (int hill = 0; hill < ObstacleHillCount; ++hill) {
                // States is keyed by hill id starting at 1 while InitialState starts at 0, so
                // InitialState[0] becomes the state on hill 1.
                cast->States[hill + 1] = definition->InitialState[static_cast<std::size_t>(hill)];
            }
            if (purchasable) {
                // The pointer has to be taken before the move below empties cast. It stays good
                // when _objectList grows, because only the unique_ptr moves and not the record.
                _purchasableList.push_back(cast.get());
            }
            _objectList.push_back(std::move(cast));
        }
    }
}

// Searches the full list, so it also finds casts that cannot be bought; buying and unlocking go
// through FindPurchasable instead.
CastData* CastCollection::GetCast(const CastId& id) const {
    for (const auto& cast : _objectList) {
        if (cast->Id().Compare(id)) {
            return cast.get();
        }
    }
    return nullptr;
}

CastData* CastCollection::FindPurchasable(const CastId& id) const {
    const auto found = std::find_if(_purchasableList.begin(), _purchasableList.end(),
                                    [&id](const CastData* cast) { return cast->Id().Compare(id); });
    return found != _purchasableList.end() ? *found : nullptr;
}

CastData* CastCollection::AffordableCast(const CastId& id) const {
    CastData* cast = FindPurchasable(id);
    // Requiring Unlocked turns away both a Locked cast and one already Purchased, so a cast cannot
    // be paid for twice on the same hill.
    if (cast == nullptr || cast->StateOnCurrentHill() != LockState::Unlocked || !CanPayColourZero(cast->Cost())) {
        return nullptr;
    }
    return cast;
}

bool CastCollection::CanPurchaseCast(const CastId& id) const { return AffordableCast(id) != nullptr; }

bool CastCollection::PurchaseCast(const CastId& id) {
    CastData* cast = AffordableCast(id);
    if (cast == nullptr) {
        return false;
    }
    // AffordableCast fails without a save, so the instance exists here. The clay is taken before
    // the state changes, because storing the state can raise a completion event whose listeners
    // should find the price already paid.
    SaveData::Instance()->ClayCollected.Subtract(0, cast->Cost());
    cast->SetStateOnCurrentHill(LockState::Purchased);
    return true;
}

bool CastCollection::UnlockCastsForMould(const std::string& mouldName) {
    bool changed = false;
    for (CastData* cast : _purchasableList) {
        // Every colour of the mould is matched. Casts already Unlocked or Purchased are left
        // alone, so a second call on the same hill returns false.
        if (cast->MouldName() == mouldName && cast->StateOnCurrentHill() == LockState::Locked) {
            cast->SetStateOnCurrentHill(LockState::Unlocked);
            changed = true;
        }
    }
    return changed;
}

bool CastCollection::UnlockCast(const CastId& id) {
    CastData* cast = FindPurchasable(id);
    // Insisting on Locked keeps a Purchased cast from dropping back to Unlocked.
    if (cast == nullptr || cast->StateOnCurrentHill() != LockState::Locked) {
        return false;
    }
    cast->SetStateOnCurrentHill(LockState::Unlocked);
    return true;
}

void CastCollection::PurchaseEveything() {
    for (CastData* cast : _purchasableList) {
        cast->SetStateForAllHills(LockState::Purchased);
    }
}

// Each flag lifts one filter: ignoreLockState lets in purchasable casts that are not owned, and
// allHillsAtOnce lets in casts the hill does not use. Casts that cannot be purchased never face
// the ownership test. Without a hill definition nothing is appended unless allHillsAtOnce is set.
void CastCollection::GetCastsForLevel(ObstacleCasts& casts, bool ignoreLockState, bool allHillsAtOnce) const {
    const int hillID = PlayedHill::CurrentID();
    const HillDatabase* hills = HillDatabase::Instance();
    const HillDefinition* hill = hills != nullptr ? hills->GetDefinitionFromID(hillID) : nullptr;
    for (const auto& cast : _objectList) {
        const ObstacleDefinition* definition = cast->MouldInfo();
        if (definition == nullptr) {
            continue;
        }
        if (definition->CanBePurchased && !ignoreLockState && cast->GetStateOnHill(hillID) != LockState::Purchased) {
            continue;
        }
        if (!allHillsAtOnce && (hill == nullptr || !hill->UsesCast(definition->Type, cast->Id()))) {
            continue;
        }
        casts.List.emplace_back(cast->Id());
    }
}

nlohmann::json CastCollection::GetHash() const {
    nlohmann::json section = nlohmann::json::object();
    // Only purchasable casts are saved. The position merely makes the key unique: DecodeCast finds
    // the record by Name and Index, so a changed list order does not mix up the states.
    for (std::size_t position = 0; position < _purchasableList.size(); ++position) {
        const CastData& cast = *_purchasableList[position];
        nlohmann::json& entry = section[std::to_string(position)];
        entry["Name"] = cast.MouldName();
        entry["Index"] = std::to_string(cast.ColourIndex());
        entry["States"] = StatesText(cast.States);
    }
    return section;
}

void CastCollection::Decode(const nlohmann::json* section, const engine::Version& /*fileVersion*/, bool adding) {
    if (section == nullptr || !section->is_object()) {
        return;
    }
    for (const auto& [key, value] : section->items()) {
        DecodeCast(StoredValues(value, "entry " + key, "cast"), adding);
    }
}

void CastCollection::DecodeCast(const StoredValues& values, bool adding) {
    const std::optional<std::string> name = values.Text("Name");
    const std::optional<int> colour = values.Int("Index");
    if (!name || !colour) {
        return;
    }
    CastData* cast = GetCast(CastId(*name, *colour));
    if (cast == nullptr) {
        engine::LogWarning(engine::Format("Ignoring saved cast {0}_{1}: no such mould and colour", *name, *colour));
        return;
    }
    const std::optional<std::string> statesText = values.Text("States", StoredValues::Need::Optional);
    // Without a States text the map is empty, so the loop below changes nothing and the cast keeps
    // its states.
    const std::map<int, LockState> stored = statesText ? ParseStates(*statesText) : std::map<int, LockState>{};
    const HillDatabase* hills = HillDatabase::Instance();
    if (hills == nullptr) {
        return;
    }
    // Walks the defined hills rather than the stored ones, so a saved state for an id with no
    // definition is dropped.
    for (const auto& definition : hills->Definitions) {
        const auto found = definition ? stored.find(definition->ID) : stored.end();
        if (found == stored.end()) {
            continue; // a hill the file did not know keeps its initial state
        }
        const LockState own = cast->GetStateOnHill(found->first);
        // Adding keeps the further state, so own Purchased against stored Unlocked stays
        // Purchased; a plain load takes the stored state even if it is lower. The maximum relies
        // on LockState values rising with progress.
        cast->SetStateOnHill(found->first, adding ? std::max(own, found->second) : found->second);
    }
}

} // namespace squelbo
