#pragma once

#include "content/CastId.h"
#include "content/HSVColour.h"
#include "content/LockState.h"
#include "content/ObstacleDefinition.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>

namespace squelbo {

// The saved lock state of one cast on every hill.
class CastData {
public:
    static inline engine::Event<> CastPurchaseCompletesHillEvent;
    static inline engine::Event<> CastPurchaseCompletesAllHillsEvent;

    CastData() = default;
    explicit CastData(CastId id) : _id(std::move(id)) {}

    const CastId& Id() const { return _id; }
    const std::string& MouldName() const { return _id.MouldName; }
    int ColourIndex() const { return _id.ColourIndex; }
    ObstacleDefinition* MouldInfo() const { return _mouldInfo.Get(); }
    void SetMouldInfo(ObstacleDefinition* definition) { _mouldInfo = definition; }

    // The largest float without a definition, so a cast whose mould is gone is never affordable.
    float Cost() const;
    std::string IconName() const;
    HSVColour Colour() const;

    LockState StateOnCurrentHill() const;
    // Stores the state, then rewards the purchase that completes the hill (or every hill).
    void SetStateOnCurrentHill(LockState state);
    // Locked for a hill the record has no state for.
    LockState GetStateOnHill(int hillID) const;
    void SetStateOnHill(int hillID, LockState state) { States[hillID] = state; }
    // Every hill of the hill definitions.
    void SetStateForAllHills(LockState state);

    std::string ToString() const;

    // Keyed by hill id; ascending order is also the stored order.
    std::map<int, LockState> States;

private:
    CastId _id;
    engine::Ref<ObstacleDefinition> _mouldInfo;
};

} // namespace squelbo
