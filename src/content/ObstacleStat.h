#pragma once

#include <string>
#include <string_view>

namespace squelbo {

// A count kept against a monster's statistics name.
class ObstacleStat {
public:
    ObstacleStat() = default;
    explicit ObstacleStat(std::string_view name) : ObstacleName(name) {}

    // Reuses the name's storage, so the current row, taking one name after another, allocates
    // only for a name longer than any it held before.
    void Reset(std::string_view name) {
        ObstacleName.assign(name);
        Count = 0;
    }
    bool Is(std::string_view name) const { return ObstacleName == name; }
    void Add(int count) { Count += count; }
    void SetCount(int count) { Count = count; }

    std::string ObstacleName;
    int Count = 0;
};

} // namespace squelbo
