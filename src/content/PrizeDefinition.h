#pragma once

#include "engine/content/FieldList.h"

#include <string>
#include <vector>

namespace squelbo {

class PrizeRecipient;

enum class PrizeType { Mould = 0, Clay = 1, PowerPlay = 2, PowerupMould = 3, Vedoru = 4, Hill = 5, HillUpgrade = 6 };

// The enumeration's name; the number for a value outside it.
std::string PrizeTypeName(PrizeType type);

struct PrizeDefinitionData {
    PrizeType Type = PrizeType::Mould;
    std::string Name;
    int ID = 0;
    float Value = 0;

    template <engine::FieldListOf<PrizeDefinitionData> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Type);
        ENGINE_FIELD(fields, Name);
        ENGINE_FIELD(fields, ID);
        ENGINE_FIELD(fields, Value);
    }

    // Retired types only log; the caller still counts the prize as awarded.
    void Award(PrizeRecipient& recipient) const;
    std::string GetDebugString() const;
};

struct PrizeDefinition {
    PrizeDefinitionData Data;
    int HillUpgrade = 0;

    template <engine::FieldListOf<PrizeDefinition> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Data);
        ENGINE_FIELD(fields, HillUpgrade);
    }

    // Metres from the previous prize; computed at start-up, never content.
    int Beans() const { return _beans; }
    void SetBeans(int beans) { _beans = beans; }

    void AwardPrize(PrizeRecipient& recipient) const { Data.Award(recipient); }
    std::string GetDebugString() const;

private:
    int _beans = 0;
};

// The metres each prize of a hill needs.
struct PrizeBeanFormula {
    std::vector<int> FirstFewPrizeBeans;
    float NextPrizeMultiplier = 1;
    int MaxBeans = 0;

    template <engine::FieldListOf<PrizeBeanFormula> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FirstFewPrizeBeans);
        ENGINE_FIELD(fields, NextPrizeMultiplier);
        ENGINE_FIELD(fields, MaxBeans);
    }

    // Saturates at MaxBeans, so a runaway growth never wraps to a negative or zero distance.
    int BeansForPrize(int prizeIndex) const;
};

struct PrizeClayFormula {
    float FirstClayAmount = 0;
    float NextPrizeMultiplier = 1;
    int MaxClay = 0;

    template <engine::FieldListOf<PrizeClayFormula> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FirstClayAmount);
        ENGINE_FIELD(fields, NextPrizeMultiplier);
        ENGINE_FIELD(fields, MaxClay);
    }

    float ClayForPrize(int proceduralPrizeNumer) const;
};

struct HillPrizeDefintions {
    int HillID = 0;
    PrizeBeanFormula Formula;
    PrizeClayFormula ProceduralClay;
    std::vector<PrizeDefinition> PrizeList;

    template <engine::FieldListOf<HillPrizeDefintions> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, HillID);
        ENGINE_FIELD(fields, Formula);
        ENGINE_FIELD(fields, ProceduralClay);
        ENGINE_FIELD(fields, PrizeList);
    }

    int NumPrizes() const { return static_cast<int>(PrizeList.size()); }
    // None outside the list.
    const PrizeDefinition* GetPrize(int prizeIndex) const;
    void CalculateBeansNeededForEachPrize();
    int CalculateBeansNeededForPrize(int prizeIndex) const { return Formula.BeansForPrize(prizeIndex); }
};

} // namespace squelbo
