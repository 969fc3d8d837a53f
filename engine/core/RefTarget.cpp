/*
 * Ties each target to one slot for its lifetime; its destruction moves the slot to a new
 * generation, so old handles stop resolving before the slot is reused.
 */
#include "engine/core/RefTarget.h"

namespace engine {

RefTable::Handle RefTable::Acquire(RefTarget* target) {
    if (_free.empty()) {
        _slots.push_back(Entry{target, 1});
        return Handle{static_cast<std::uint32_t>(_slots.size() - 1), 1};
    }
    // A reused slot keeps the generation Release left it: {3, 1} once freed comes back as {3, 2}.
    const std::uint32_t slot = _free.back();
    _free.pop_back();
    _slots[slot].Target = target;
    return Handle{slot, _slots[slot].Generation};
}

void RefTable::Release(Handle handle) {
    Entry& entry = _slots[handle.Slot];
    entry.Target = nullptr;
    // Generation 0 is reserved for the empty handle.
    entry.Generation = entry.Generation + 1 == 0 ? 1 : entry.Generation + 1;
    _free.push_back(handle.Slot);
}

RefTarget::RefTarget() : _handle(RefTable::Instance().Acquire(this)) {}

RefTarget::~RefTarget() { RefTable::Instance().Release(_handle); }

} // namespace engine
