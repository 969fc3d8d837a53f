#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class RefTarget;

// Slot table behind every weak handle: a slot holds its target and a generation that changes
// when the target is freed, so stale handles read as none instead of dangling.
class RefTable {
public:
    // Inline: every handle's Get comes through here, many times a frame.
    static RefTable& Instance() {
        static RefTable table;
        return table;
    }

    struct Handle {
        std::uint32_t Slot = 0;
        std::uint32_t Generation = 0;
    };

    Handle Acquire(RefTarget* target);
    void Release(Handle handle);
    RefTarget* Resolve(Handle handle) const {
        if (handle.Slot >= _slots.size()) {
            return nullptr;
        }
        const Entry& entry = _slots[handle.Slot];
        return entry.Generation == handle.Generation ? entry.Target : nullptr;
    }
    std::size_t LiveCount() const { return _slots.size() - _free.size(); }

private:
    struct Entry {
        RefTarget* Target = nullptr;
        std::uint32_t Generation = 1;
    };
    std::vector<Entry> _slots;
    std::vector<std::uint32_t> _free;
};

// Base of everything a Ref can point at (objects and components).
class RefTarget {
public:
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;
    virtual ~RefTarget();

    RefTable::Handle RefHandle() const { return _handle; }
    // True from the destroy request until the object is freed at the end of the frame.
    bool IsPendingDestroy() const { return _pendingDestroy; }

protected:
    RefTarget();

private:
    friend class World;
    RefTable::Handle _handle;
    bool _pendingDestroy = false;
};

} // namespace engine
