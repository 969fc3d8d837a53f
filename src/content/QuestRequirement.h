#pragma once

#include "engine/content/FieldList.h"

#include <string>
#include <vector>

namespace squelbo {

// A whole number that grows with each pass through a hill's quest list.
struct QuestRequirementInt {
    std::vector<int> FirstValues;
    int MaxValue = 0;
    int Incrament = 0;

    template <engine::FieldListOf<QuestRequirementInt> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, FirstValues);
        ENGINE_FIELD(fields, MaxValue);
        ENGINE_FIELD(fields, Incrament);
    }

    int ValueRequired(int questIteration) const;
};

// A text by pass; the last value holds for every later pass.
struct QuestRequirementString {
    std::vector<std::string> Values;

    template <engine::FieldListOf<QuestRequirementString> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, Values);
    }

    // Empty (after logging) when the content gave no values.
    std::string ValueRequired(int questIteration) const;
};

} // namespace squelbo
