#pragma once

#include "content/PowerplayPack.h"
#include "data/ClayData.h"

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

namespace squelbo {

class HillDefinition;

// Power-up tuning, and the power-play packs each hill sells.
class PowerupDatabase final : public engine::Component {
public:
    static PowerupDatabase* Instance() { return _instance.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // One shared record, overwritten by every call.
    ClayData& GetJacketClay(float ballSize);
    // Its caller passes a hill id, so the hill is looked up by id, not by load position.
    int NumPowerPlayPacks(int hillID) const;
    float CostOfPack(int packIndex, int hillID) const;
    int PowerPlaysInPack(int packIndex, int hillID) const;

    float _FlameTime = 8.01f;
    float _FlameFalloffTime = 0.51f;
    float _FlameAccelerationMultiplier = 1.2f;
    float _FlameVelocityMultiplier = 1.2f;
    float _FlameMultiplier = 2;
    float _SplatTime = 8;
    float _SquashTime = 8.07f;
    float _MinJacketClaySize = 20;
    float _MaxJacketClaySize = 1000;
    float _JacketClayMultiplier = 0.25f;

private:
    const PowerplayPack* FindPack(int packIndex, int hillID) const;

    ClayData _jacketClay;

    static inline engine::InstanceSlot<PowerupDatabase> _instance;
};

} // namespace squelbo
