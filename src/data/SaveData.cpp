#include "data/SaveData.h"

namespace squelbo {

void SaveData::OnCreate() {
    _instance.Register(*this, engine::SecondInstance::LogErrorAndReplace, "SaveData created twice");
    Loaded = false;
}

void SaveData::OnDestroy() { _instance.Clear(*this); }

void SaveData::OnStart() {
    // Defaults of a first start: one record per hill id, one clay colour with 5 clay.
    Hills = HillCollection();
    for (int id = 1; id <= HillCount; ++id) {
        Hills.Hills.emplace_back(id);
    }
    ClayCollected = ClayCollection(1);
    ClayCollected.AddSingleColour(0, 5.0f);
    GameMode = GameModeData();
    Loaded = true;
    LoadEvent.Raise();
}

void SaveData::Save() { _needToSave = false; }

void SaveData::MarkAsNeedToSave(bool notify) {
    _needToSave = true;
    if (notify) {
        SaveEvent.Raise();
    }
}

void SaveData::SaveIfNeeded() {
    if (_needToSave) {
        Save();
    }
}

} // namespace squelbo
