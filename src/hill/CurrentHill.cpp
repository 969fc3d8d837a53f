#include "hill/CurrentHill.h"

#include "data/SaveData.h"

namespace squelbo {

void CurrentHill::OnCreate() {
    _instance.Register(*this);
}

void CurrentHill::OnDestroy() { _instance.Clear(*this); }

// Looked up on every call, so a save that rebuilds its sections never leaves a stale record.
HillData* CurrentHill::ProgressData() const {
    SaveData* save = SaveData::Instance();
    return save == nullptr ? nullptr : save->Hills.GetHillByID(_id);
}

} // namespace squelbo
