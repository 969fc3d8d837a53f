#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components one pass visits, in the order they were enabled; kept by the components
// themselves so the pass never scans the world.
template <class T>
class PassList {
public:
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) {
            _items.push_back(item);
        }
    }
    void Remove(T* item) { std::erase(_items, item); }
    void Clear() { _items.clear(); }
    // A copy, because a pass may enable or disable components as it goes.
    void Snapshot(std::vector<T*>& out) const { out.assign(_items.begin(), _items.end()); }

private:
    std::vector<T*> _items;
};

} // namespace engine
