#include "hill/CurrentHill.h"

#include "content/HillDatabase.h"
#include "content/HillDefinition.h"
#include "data/SaveData.h"
#include "foundation/Localization.h"
#include "run/CurrentGameMode.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace squelbo {

void CurrentHill::OnCreate() {
    _instance.Register(*this);
    FindWith([]() -> PlayedHill* { return Instance(); });
    // The save may decode its hills after the current hill was set, or set no current hill at
    // all: the values must follow the levels it decoded either way.
    _saveLoaded = SaveData::LoadEvent.SubscribeScoped([this] { RefreshValues(); });
}

void CurrentHill::OnStart() { RefreshValues(); }

void CurrentHill::OnDestroy() {
    _saveLoaded.Disconnect();
    _instance.Clear(*this);
}

void CurrentHill::SetID(int id) {
    _id = id;
    RefreshValues();
}

void CurrentHill::RefreshValues() {
    _definition = LookUpDefinition();
    if (_id != FirstID && LoadedSaveLacksRecord()) {
        engine::LogError(engine::Format("The save keeps no record of hill {0}; using hill {1}", _id, FirstID));
        _id = FirstID;
        _definition = LookUpDefinition();
    }
    _length = LengthAtSavedLevel();
    SetMarks();
}

// The database logs a missing id itself.
HillDefinition* CurrentHill::LookUpDefinition() {
    const HillDatabase* database = HillDatabase::Instance();
    if (database == nullptr) {
        return nullptr;
    }
    if (HillDefinition* definition = database->GetDefinitionFromID(_id)) {
        return definition;
    }
    if (_id == FirstID) {
        return nullptr;
    }
    _id = FirstID;
    return database->GetDefinitionFromID(FirstID);
}

// A save still building its sections has no records yet; the load event refreshes again.
bool CurrentHill::LoadedSaveLacksRecord() const {
    const SaveData* save = SaveData::Instance();
    return save != nullptr && save->Loaded && save->Hills.GetHillByID(_id) == nullptr;
}

float CurrentHill::LengthAtSavedLevel() {
    const HillDefinition* definition = Definition();
    const HillData* record = ProgressData();
    if (definition == nullptr || record == nullptr || record->UpgradeLevel < 0) {
        return 0;
    }
    const int level = record->UpgradeLevel;
    const int lastLevel = definition->MaxUpgradeLevel();
    // An empty level list gives 0 after the definition's own error.
    if (level <= lastLevel || lastLevel < 0) {
        return definition->LenfthOfUpgradeLevel(level);
    }
    // The stored level is not range-checked when the save is read; a length of 0 would put
    // every mark behind the start.
    if (_warnedLevel != std::pair{_id, level}) {
        _warnedLevel = {_id, level};
        engine::LogWarning(engine::Format("Hill {0} is saved at upgrade level {1}, beyond its last level {2}; "
                                          "using the length of level {2}",
                                          _id, level, lastLevel));
    }
    return definition->LenfthOfUpgradeLevel(lastLevel);
}

void CurrentHill::SetMarks() {
    const HillDatabase* database = HillDatabase::Instance();
    if (database == nullptr) {
        _finalMomentsProgress = _showHorizonProgress = _gougeBoostZoneProgress = _gougeCapProgress = _length;
        return;
    }
    _finalMomentsProgress = _length - database->FinalMomentsDistance;
    _showHorizonProgress = _length - database->ShowHorizonDistance;
    _gougeBoostZoneProgress = _length - database->GougeBoostZoneDistance;
    _gougeCapProgress = _length - database->GougeCapDistance;
}

bool CurrentHill::Upgrade(bool debugCanLoop) {
    HillData* record = ProgressData();
    if (record == nullptr) {
        engine::LogError(engine::Format("No saved record of hill {0} to upgrade", _id));
        return false;
    }
    const bool upgraded = record->Upgrade(false);
    if (!upgraded && debugCanLoop) {
        record->UpgradeLevel = 0;
    }
    RefreshValues();
    return upgraded;
}

const HillDefinition* CurrentHill::Definition() const { return _definition.Get(); }

// Looked up on every call, so a save that rebuilds its sections never leaves a stale record.
HillData* CurrentHill::ProgressData() const {
    SaveData* save = SaveData::Instance();
    return save == nullptr ? nullptr : save->Hills.GetHillByID(_id);
}

int CurrentHill::UpgradeLevel() const {
    const HillData* record = ProgressData();
    return record != nullptr ? record->UpgradeLevel : -1;
}

float CurrentHill::ClayPerHeart() const {
    const HillDefinition* definition = Definition();
    return definition != nullptr ? definition->ClayPerHeart : 0.0f;
}

std::string CurrentHill::LocalisedNameOf(int id) { return Localization::Get("HILL_Title_" + std::to_string(id)); }

bool CurrentHill::ProgressIsBeyondHorizon(float progress) const {
    return CurrentGameMode::HasBottom() && progress > _showHorizonProgress;
}

bool CurrentHill::ProgressIsBeyondGougeBoostZone(float progress) const {
    return CurrentGameMode::HasBottom() && progress > _gougeBoostZoneProgress;
}

bool CurrentHill::ProgressIsBeyondGougeCap(float progress) const {
    return CurrentGameMode::HasBottom() && progress > _gougeCapProgress;
}

} // namespace squelbo
