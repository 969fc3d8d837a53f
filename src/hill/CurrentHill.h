#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

class HillData;

// Which hill is being played or shown.
class CurrentHill final : public engine::Component {
public:
    static CurrentHill* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    int ID() const { return _id; }
    // The current hill's id; the first hill before there is a current hill.
    static int CurrentID() { return Instance() != nullptr ? Instance()->ID() : FirstID; }
    static constexpr int FirstID = 1;
    void SetID(int id) { _id = id; }

    // The hill's saved record; none without a save or a record of that id.
    HillData* ProgressData() const;

private:
    int _id = 1;

    static inline engine::InstanceSlot<CurrentHill> _instance{{engine::SecondInstance::Replace, engine::LogLevel::Error, "More than one Hill instance"}};
};

} // namespace squelbo
