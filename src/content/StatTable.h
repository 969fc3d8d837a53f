#pragma once

#include <cstddef>
#include <vector>

namespace squelbo {

// The entries of one statistics list, found by key. Clearing sets every count to 0 and keeps the
// keys, which then read as never counted: an entry is made once, the first time its key is
// counted in any run, so a run whose keys have all been seen before allocates nothing.
template <class Stat, class Key>
class StatTable {
public:
    void Reserve(std::size_t count) { _entries.reserve(count); }

    // None for a key never counted.
    const Stat* Find(Key key) const {
        for (const Stat& entry : _entries) {
            if (entry.Is(key)) {
                return &entry;
            }
        }
        return nullptr;
    }

    // The key's entry, added with count 0 when missing.
    Stat& FindOrAdd(Key key) {
        for (Stat& entry : _entries) {
            if (entry.Is(key)) {
                return entry;
            }
        }
        return _entries.emplace_back(key);
    }

    int Count(Key key) const {
        const Stat* found = Find(key);
        return found == nullptr ? 0 : found->Count;
    }

    int Sum() const {
        int sum = 0;
        for (const Stat& entry : _entries) {
            sum += entry.Count;
        }
        return sum;
    }

    void Clear() {
        for (Stat& entry : _entries) {
            entry.SetCount(0);
        }
    }

private:
    std::vector<Stat> _entries;
};

} // namespace squelbo
