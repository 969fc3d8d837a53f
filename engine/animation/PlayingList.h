#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The players an animation pass visits: only those with something to play, in the order they
// were enabled, so that most of a scene's animations, idle, cost the pass nothing. An item is
// given an order when it is enabled (0 while it is not), joins when it wakes and leaves when
// its pass finds it idle.
template <class T>
class PlayingList {
public:
    // The order of an item being enabled, later than every one given before. Room for every
    // enabled item is kept from here, so that waking allocates nothing in the middle of a run.
    std::uint64_t Enable() {
        if (++_enabled > _entries.capacity()) {
            _entries.reserve(std::max<std::size_t>(16, 2 * _entries.capacity()));
        }
        return ++_lastOrder;
    }
    void Disable(std::uint64_t order) {
        if (order == 0) {
            return;
        }
        Remove(order);
        // A reset between worlds may have emptied the list under enabled items.
        _enabled -= _enabled > 0 ? 1 : 0;
    }

    // Joins, unless it is not enabled or is in already.
    void Wake(T* item, std::uint64_t order) {
        if (order == 0) {
            return;
        }
        const auto at = Position(order);
        if (at == _entries.end() || at->Order != order) {
            _entries.insert(at, Entry{order, item});
            ++_changes;
        }
    }
    void Remove(std::uint64_t order) {
        if (const auto at = Position(order); at != _entries.end() && at->Order == order) {
            _entries.erase(at);
            ++_changes;
        }
    }
    void Clear() {
        _entries.clear();
        _enabled = 0;
    }

    // Calls `step` on each item in order; it answers whether the item still has something to
    // play. Items may wake, leave or be enabled during the pass: one woken later in the order
    // is still visited, one enabled during the pass waits for the next, as it would have had
    // every enabled item been visited.
    template <class Step>
    void Visit(Step&& step) {
        const std::uint64_t newest = _lastOrder;
        for (std::size_t i = 0; i < _entries.size() && _entries[i].Order <= newest;) {
            const std::uint64_t order = _entries[i].Order;
            const std::uint64_t changes = _changes;
            const bool keep = step(*_entries[i].Item);
            if (_changes != changes) {
                // The step woke or removed others: find the place again.
                if (!keep) {
                    Remove(order);
                }
                i = static_cast<std::size_t>(std::upper_bound(_entries.begin(), _entries.end(), order,
                                                              [](std::uint64_t wanted, const Entry& entry) {
                                                                  return wanted < entry.Order;
                                                              }) -
                                             _entries.begin());
            } else if (keep) {
                ++i;
            } else {
                _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

private:
    struct Entry {
        std::uint64_t Order = 0;
        T* Item = nullptr;
    };

    typename std::vector<Entry>::iterator Position(std::uint64_t order) {
        return std::lower_bound(_entries.begin(), _entries.end(), order,
                                [](const Entry& entry, std::uint64_t wanted) { return entry.Order < wanted; });
    }

    std::vector<Entry> _entries;
    std::uint64_t _lastOrder = 0;
    std::uint64_t _changes = 0; // wakes and removals, so a pass sees its list change under it
    std::size_t _enabled = 0;
};

} // namespace engine
