/*
 * Turns a prize's position into the metres it needs or the clay it gives, and applies an award to
 * the player's progress. Both formulas grow a base geometrically and pass the result through
 * RoundedAndCapped, which rounds up to a step that widens with the number. Award picks the
 * PrizeRecipient call from the type, and retired or unknown types only log.
 */
#include "content/PrizeDefinition.h"

#include "content/PrizeRecipient.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace squelbo {
namespace {

// The next multiple of step at or above value.
std::int64_t RoundUp(std::int64_t value, std::int64_t step) {
    const std::int64_t remainder = value % step;
    if (remainder == 0) {
        return value;
    }
    // The remainder takes the sign of value, so a negative value moves up by dropping it. With a
    // step of 5, 12 becomes 12 + 5 - 2 = 15 and -12 becomes -12 + 2 = -10.
    return value + (remainder > 0 ? step - remainder : -remainder);
}

// Steps grow tenfold per decade past `threshold` (whose own step is `step`).
std::int64_t DecadeStep(std::int64_t value, std::int64_t threshold, std::int64_t step) {
    // The threshold itself still belongs to the lower decade. From 10000 and 100, a value of 10000
    // keeps step 100, 10001 to 100000 take 1000, and 100001 takes 10000. A threshold of zero would
    // never grow and the loop would not end.
    while (value > threshold) {
        threshold *= 10;
        step *= 10;
    }
    return step;
}

// Each step starts exactly at its limit: 97 rounds to 100 by fives, 101 to 110 by tens, and 1001
// to 1100 by hundreds.
std::int64_t BeanStep(std::int64_t value) {
    if (value < 100) {
        return 5;
    }
    if (value < 1000) {
        return 10;
    }
    return DecadeStep(value, 10000, 100);
}

// Small amounts already round by tens, so 12 becomes 20 where BeanStep would give 15.
std::int64_t ClayStep(std::int64_t value) { return value <= 1000 ? 10 : DecadeStep(value, 10000, 100); }

// floor(raw) rounded up by the step rule and capped; computed in 64 bits and saturated so a
// huge or infinite raw gives the cap rather than an undefined or wrapped integer.
std::int64_t RoundedAndCapped(float raw, int cap, std::int64_t (*stepOf)(std::int64_t)) {
    // NaN compares false with everything and would slip through to the integer cast, so it has its
    // own test. It can arise when a zero base is multiplied by a power that overflowed to
    // infinity.
    if (std::isnan(raw) || static_cast<double>(raw) >= static_cast<double>(cap)) {
        return cap;
    }
    const double floored = std::floor(static_cast<double>(raw));
    // Bounding the low end as well keeps the cast defined for a hugely negative or infinite raw.
    const double lowest = static_cast<double>(std::numeric_limits<int>::min());
    const std::int64_t c = static_cast<std::int64_t>(floored < lowest ? lowest : floored);
    // Rounding up can pass the cap, so it is applied again. With BeanStep and a cap of 998, a raw
    // of 995.2 floors to 995, rounds to 1000 and returns 998.
    return std::min<std::int64_t>(RoundUp(c, stepOf(c)), cap);
}

} // namespace

std::string PrizeTypeName(PrizeType type) {
    // Indexed by the enumeration's numeric value, so the order here must follow PrizeType.
    static const std::array<const char*, 7> names{"Mould",  "Clay", "PowerPlay",  "PowerupMould",
                                                  "Vedoru", "Hill", "HillUpgrade"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : std::to_string(index);
}

// Authored distances are returned as they stand, neither rounded nor capped. Past them, the last
// one is multiplied once for each further index. With {100, 200}, a multiplier of 1.5 and a high
// MaxBeans, index 2 has exponent 1 and gives 300, index 3 gives 450, and index 4 gives 675,
// rounded up to 680.
int PrizeBeanFormula::BeansForPrize(int prizeIndex) const {
    const int count = static_cast<int>(FirstFewPrizeBeans.size());
    if (prizeIndex >= 0 && prizeIndex < count) {
        return FirstFewPrizeBeans[prizeIndex];
    }
    const float last = count == 0 ? 0.0f : static_cast<float>(FirstFewPrizeBeans.back());
    const float raw = last * std::pow(NextPrizeMultiplier, static_cast<float>(prizeIndex - count + 1));
    return static_cast<int>(RoundedAndCapped(raw, MaxBeans, BeanStep));
}

// Each amount grows from the unrounded power, not from the previous rounded result. A first amount
// of 50 with multiplier 1.5 and a high MaxClay gives 50, then 75 rounded to 80, then 112.5 rounded
// to 120.
float PrizeClayFormula::ClayForPrize(int proceduralPrizeNumer) const {
    const float raw = FirstClayAmount * std::pow(NextPrizeMultiplier, static_cast<float>(proceduralPrizeNumer));
    return static_cast<float>(RoundedAndCapped(raw, MaxClay, ClayStep));
}

std::string PrizeDefinitionData::GetDebugString() const {
    std::string data;
    switch (Type) {
    case PrizeType::Mould: data = engine::Format("Mould {0} unlocked", Name); break;
    case PrizeType::Clay: data = engine::Format("{0} of Clay Colour {1}", Value, ID); break;
    case PrizeType::PowerPlay: data = engine::Format("PowerPlay for hill {0}", ID); break;
    case PrizeType::PowerupMould:
    case PrizeType::Hill:
    case PrizeType::HillUpgrade: data = "DEPRECATED"; break;
    case PrizeType::Vedoru: break;
    default: data = "ERROR - UNKNOWN PRIZE TYPE"; break;
    }
    return engine::Format("Type - {0}, Data - {1}", PrizeTypeName(Type), data);
}

void PrizeDefinitionData::Award(PrizeRecipient& recipient) const {
    switch (Type) {
    case PrizeType::Mould: {
        const bool changed = recipient.UnlockCastsForMould(Name);
        engine::LogInfo(engine::Format("Attempt to unlock Casts with MouldName {0}, {1}", Name,
                                       changed ? "Succeeded" : "Failed"));
        return;
    }
    case PrizeType::Clay:
        recipient.AddClay(0, Value);
        engine::LogInfo(engine::Format("Clay awarded {0}", GetDebugString()));
        return;
    case PrizeType::PowerPlay:
        if (!recipient.AwardPowerPlays(ID)) {
            engine::LogWarning(engine::Format("No saved record of hill {0} to award power plays to", ID));
        }
        engine::LogInfo(engine::Format("Awarded power play pack index {0} on hill {1}", 0, ID));
        return;
    case PrizeType::PowerupMould: engine::LogError("POWER UP MOULD DEPRECATED"); return;
    case PrizeType::Vedoru:
        if (recipient.UnlockQuib()) {
            engine::LogInfo("Quib awarded");
        } else {
            engine::LogInfo("Quib award failed - already unlocked");
        }
        return;
    case PrizeType::Hill: engine::LogError("HILL PRIZE DEPRECATED"); return;
    case PrizeType::HillUpgrade: engine::LogError("HILL UPGRADE DEPRECATED"); return;
    }
    // Each case above returns, so only a value outside the enumeration gets here.
    engine::LogError(engine::Format("Unhandled prize {0}", static_cast<int>(Type)));
}

std::string PrizeDefinition::GetDebugString() const {
    return engine::Format("{0} Beans. Awards : {1}", _beans, Data.GetDebugString());
}

const PrizeDefinition* HillPrizeDefintions::GetPrize(int prizeIndex) const {
    if (prizeIndex < 0 || prizeIndex >= NumPrizes()) {
        return nullptr;
    }
    return &PrizeList[prizeIndex];
}

// The results are stored in the prizes, so this must run again after a change to the formula or
// the list.
void HillPrizeDefintions::CalculateBeansNeededForEachPrize() {
    for (int k = 0; k < NumPrizes(); ++k) {
        PrizeList[k].SetBeans(Formula.BeansForPrize(k));
    }
}

} // namespace squelbo
