/*
 * Holds the power-up tuning as plain fields with defaults in code, names them to the content
 * system through Describe, and offers lookups into the packs that hills sell. Instance() finds the
 * database only between OnCreate, which registers it, and OnDestroy, which takes it out again.
 */
#pragma once

#include "content/ClayData.h"
#include "content/PowerplayPack.h"

#include "engine/content/FieldList.h"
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
    // The largest float when the hill or the pack does not exist.
    float CostOfPack(int packIndex, int hillID) const;
    // Zero when the hill or the pack does not exist.
    int PowerPlaysInPack(int packIndex, int hillID) const;

    float FlameTime = 8.01f;
    float FlameFalloffTime = 0.51f;
    float FlameAccelerationMultiplier = 1.2f;
    float FlameVelocityMultiplier = 1.2f;
    float FlameMultiplier = 2;
    float SplatTime = 8;
    float SquashTime = 8.07f;
    // These bounds apply after JacketClayMultiplier, so they limit the clay amount and not the
    // ball size.
    float MinJacketClaySize = 20;
    float MaxJacketClaySize = 1000;
    float JacketClayMultiplier = 0.25f;

    // A tuning field added above needs its own line here, or content cannot set it.
    template <engine::FieldListOf<PowerupDatabase> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FlameTime);
        ENGINE_FIELD(fields, FlameFalloffTime);
        ENGINE_FIELD(fields, FlameAccelerationMultiplier);
        ENGINE_FIELD(fields, FlameVelocityMultiplier);
        ENGINE_FIELD(fields, FlameMultiplier);
        ENGINE_FIELD(fields, SplatTime);
        ENGINE_FIELD(fields, SquashTime);
        ENGINE_FIELD(fields, MinJacketClaySize);
        ENGINE_FIELD(fields, MaxJacketClaySize);
        ENGINE_FIELD(fields, JacketClayMultiplier);
    }

private:
    const PowerplayPack* FindPack(int packIndex, int hillID) const;

    // GetJacketClay hands this out by reference, so a caller that needs an amount beyond the next
    // call must copy it.
    ClayData _jacketClay;

    static inline engine::InstanceSlot<PowerupDatabase> _instance{{engine::SecondInstance::KeepFirst, engine::LogLevel::Error, "Attempted to reinstantiate PowerupDatabase"}};
};

} // namespace squelbo
