#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace squelbo {

// One mould in one colour: the key of saved casts and hill slots.
struct CastId {
    CastId() = default;
    CastId(std::string mouldName, int colourIndex) : _MouldName(std::move(mouldName)), _ColourIndex(colourIndex) {}

    const std::string& MouldName() const { return _MouldName; }
    void SetMouldName(std::string name) { _MouldName = std::move(name); }
    int ColourIndex() const { return _ColourIndex; }
    void SetColourIndex(int index) { _ColourIndex = index; }

    bool Compare(const CastId& other) const { return *this == other; }
    std::string ToString() const { return _MouldName + "_" + std::to_string(_ColourIndex); }

    bool operator==(const CastId&) const = default;

    std::string _MouldName;
    int _ColourIndex = 0;
};

struct CastIdHash {
    std::size_t operator()(const CastId& id) const {
        return std::hash<std::string>{}(id._MouldName) * 31u + std::hash<int>{}(id._ColourIndex);
    }
};

} // namespace squelbo

template <>
struct std::hash<squelbo::CastId> : squelbo::CastIdHash {};
