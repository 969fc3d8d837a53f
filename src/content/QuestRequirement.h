#pragma once

#include <string>
#include <vector>

namespace squelbo {

// A whole number that grows with each pass through a hill's quest list.
struct QuestRequirementInt {
    std::vector<int> _FirstValues;
    int _MaxValue = 0;
    int _Incrament = 0;

    int ValueRequired(int questIteration) const;
};

// A text by pass; the last value holds for every later pass.
struct QuestRequirementString {
    std::vector<std::string> _Values;

    // Empty (after logging) when the content gave no values.
    std::string ValueRequired(int questIteration) const;
};

} // namespace squelbo
