/*
 * Works out the clay amount of a jacket from the tuning fields and answers questions about the
 * power-play packs a hill sells. The pack queries look the hill up by id on each call, so nothing
 * about hills is stored here. Cost and pack size both go through FindPack, and each turns a
 * missing pack into its own fallback.
 */
#include "content/PowerupDatabase.h"

#include "content/HillDatabase.h"
#include "foundation/BuildDetails.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace squelbo {

namespace {

const HillDefinition* HillWithID(int hillID) {
    const HillDatabase* hills = HillDatabase::Instance();
    return hills != nullptr ? hills->GetDefinitionFromID(hillID) : nullptr;
}

} // namespace

void PowerupDatabase::OnCreate() {
    if (!_instance.Register(*this)) {
        return;
    }
    _jacketClay = ClayData(0, MinJacketClaySize);
}

void PowerupDatabase::OnDestroy() {
    _instance.Clear(*this);
}

// The scaled size is held between the two bounds. With the default tuning a ballSize of 40 gives
// 10, raised to 20; 400 gives 100; 8000 gives 2000, cut to 1000.
ClayData& PowerupDatabase::GetJacketClay(float ballSize) {
    float amount = ballSize * JacketClayMultiplier;
    if (amount < MinJacketClaySize) {
        amount = MinJacketClaySize;
    }
    if (amount > MaxJacketClaySize) {
        amount = MaxJacketClaySize;
    }
    _jacketClay.Amount = amount;
    return _jacketClay;
}

int PowerupDatabase::NumPowerPlayPacks(int hillID) const {
    const HillDefinition* hill = HillWithID(hillID);
    return hill != nullptr ? static_cast<int>(hill->PowerPlayPacks.size()) : 0;
}

// An unknown hill is answered silently, a bad index with a logged error. The result points into
// the hill's own list, so it must not outlive a change to that list.
const PowerplayPack* PowerupDatabase::FindPack(int packIndex, int hillID) const {
    const HillDefinition* hill = HillWithID(hillID);
    if (hill == nullptr) {
        return nullptr;
    }
    if (packIndex < 0 || packIndex >= static_cast<int>(hill->PowerPlayPacks.size())) {
        engine::LogError("Requesting nonexistent powerplay pack with index");
        return nullptr;
    }
    return &hill->PowerPlayPacks[static_cast<std::size_t>(packIndex)];
}

float PowerupDatabase::CostOfPack(int packIndex, int hillID) const {
    const PowerplayPack* pack = FindPack(packIndex, hillID);
    if (pack == nullptr) {
        // The largest float makes a missing pack read as unaffordable, where zero would make it
        // free.
        return std::numeric_limits<float>::max();
    }
    const BuildDetails* details = BuildDetails::Instance();
    const bool f2p = details != nullptr && details->F2PEconomy;
    // Without BuildDetails the half price applies. Halves are rounded down, so a Cost of 5 becomes
    // 2.
    return f2p ? pack->Cost : std::floor(pack->Cost * 0.5f);
}

int PowerupDatabase::PowerPlaysInPack(int packIndex, int hillID) const {
    const PowerplayPack* pack = FindPack(packIndex, hillID);
    return pack != nullptr ? pack->NumPowerplays : 0;
}

} // namespace squelbo
