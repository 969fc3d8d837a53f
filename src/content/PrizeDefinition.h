#pragma once

#include <string>
#include <vector>

namespace squelbo {

enum class PrizeType { Mould = 0, Clay = 1, PowerPlay = 2, PowerupMould = 3, Vedoru = 4, Hill = 5, HillUpgrade = 6 };

// The enumeration's name; the number for a value outside it.
std::string PrizeTypeName(PrizeType type);

struct PrizeDefinitionData {
    PrizeType _Type = PrizeType::Mould;
    std::string _Name;
    int _ID = 0;
    float _Value = 0;

    // Retired types only log; the caller still counts the prize as awarded.
    void Award() const;
    std::string GetDebugString() const;
};

struct PrizeDefinition {
    PrizeDefinitionData _Data;
    int _HillUpgrade = 0;

    // Metres from the previous prize; computed at start-up, never content.
    int Beans() const { return _beans; }
    void SetBeans(int beans) { _beans = beans; }

    void AwardPrize() const { _Data.Award(); }
    std::string GetDebugString() const;

private:
    int _beans = 0;
};

// The metres each prize of a hill needs.
struct PrizeBeanFormula {
    std::vector<int> _FirstFewPrizeBeans;
    float _NextPrizeMultiplier = 1;
    int _MaxBeans = 0;

    // Saturates at _MaxBeans, so a runaway growth never wraps to a negative or zero distance.
    int BeansForPrize(int prizeIndex) const;
};

struct PrizeClayFormula {
    float _FirstClayAmount = 0;
    float _NextPrizeMultiplier = 1;
    int _MaxClay = 0;

    float ClayForPrize(int proceduralPrizeNumer) const;
};

struct HillPrizeDefintions {
    int _HillID = 0;
    PrizeBeanFormula _Formula;
    PrizeClayFormula _ProceduralClay;
    std::vector<PrizeDefinition> _PrizeList;

    int NumPrizes() const { return static_cast<int>(_PrizeList.size()); }
    // None outside the list.
    const PrizeDefinition* GetPrize(int prizeIndex) const;
    void CalculateBeansNeededForEachPrize();
    int CalculateBeansNeededForPrize(int prizeIndex) const { return _Formula.BeansForPrize(prizeIndex); }
};

} // namespace squelbo
