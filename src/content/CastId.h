/*
 * Defines a small value type that can key hashed containers. Equality and hash read the same two
 * fields, so equal ids hash alike; ToString joins them, giving "Star_2" for mould "Star" and
 * colour 2.
 */
#pragma once

#include "engine/content/FieldList.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace squelbo {

// One mould in one colour: the key of saved casts and hill slots.
struct CastId {
    CastId() = default;
    CastId(std::string mouldName, int colourIndex) : MouldName(std::move(mouldName)), ColourIndex(colourIndex) {}

    void SetMouldName(std::string name) { MouldName = std::move(name); }
    void SetColourIndex(int index) { ColourIndex = index; }

    bool Compare(const CastId& other) const { return *this == other; }
    std::string ToString() const { return MouldName + "_" + std::to_string(ColourIndex); }

    // Memberwise, so a new field joins the comparison by itself, while CastIdHash must be extended
    // by hand.
    bool operator==(const CastId&) const = default;

    std::string MouldName;
    int ColourIndex = 0;

    template <engine::FieldListOf<CastId> F>
    static void Describe(F& fields) {
        ENGINE_FIELD(fields, MouldName);
        ENGINE_FIELD(fields, ColourIndex);
    }
};

struct CastIdHash {
    std::size_t operator()(const CastId& id) const {
        return std::hash<std::string>{}(id.MouldName) * 31u + std::hash<int>{}(id.ColourIndex);
    }
};

} // namespace squelbo

// Lets the standard unordered containers take CastId without naming a hasher.
template <>
struct std::hash<squelbo::CastId> : squelbo::CastIdHash {};
