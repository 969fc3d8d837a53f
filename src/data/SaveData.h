#pragma once

#include "data/ClayCollection.h"
#include "data/GameModeData.h"
#include "data/HillCollection.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

// All persistent progress, in memory from start-up on. Callers change a section and mark the
// save dirty; the write happens at the next SaveIfNeeded. The save file itself is not written
// or read yet: Save only clears the dirty flag.
class SaveData final : public engine::Component {
public:
    static constexpr int HillCount = 5;

    static SaveData* Instance() { return _instance.Get(); }

    static inline engine::Event<> SaveEvent;
    static inline engine::Event<> LoadEvent;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Save();
    void MarkAsNeedToSave(bool notify);
    void SaveIfNeeded();
    bool NeedToSave() const { return _needToSave; }

    ClayCollection ClayCollected;
    HillCollection Hills;
    GameModeData GameMode;
    bool Loaded = false;

private:
    bool _needToSave = false;

    static inline engine::InstanceSlot<SaveData> _instance;
};

} // namespace squelbo
