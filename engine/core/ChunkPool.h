#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Slots of one size carved from large chunks. While none has been given back, slots come out in
// address order, so things made one after another lie one after another and a pass over them
// walks memory in order instead of hopping over the heap. A slot given back is handed out again
// first; once every slot is back (a world torn down) the pool starts again from its first chunk,
// in order. A pool keeps its chunks until it goes; the engine's pools never go, so that things
// freed during static destruction still have theirs. Main thread only, as the world is.
// A twinned pool gives each slot a twin of the same size, a fixed distance on in the same chunk,
// for what the slot's users read seldom: a pass over the slots then walks none of it.
class ChunkPool {
public:
    // Slots start on a cache line when the size is a multiple of one.
    static constexpr std::size_t ChunkAlignment = 64;

    static constexpr std::size_t SlotSizeFor(std::size_t size) {
        return RoundUp(size < sizeof(void*) ? sizeof(void*) : size, alignof(std::max_align_t));
    }
    // How far a slot's twin lies beyond it, in bytes, for a pool of slots of that size.
    static constexpr std::size_t TwinOffsetFor(std::size_t size) {
        const std::size_t slot = SlotSizeFor(size);
        return (ChunkTarget / slot > MinSlotsPerChunk ? ChunkTarget / slot : MinSlotsPerChunk) * slot;
    }

    explicit ChunkPool(std::size_t slotSize, bool twinned = false);
    ~ChunkPool();
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    std::size_t SlotSize() const { return _slotSize; }
    void* Allocate();
    void Deallocate(void* slot);

private:
    static constexpr std::size_t ChunkTarget = 64 * 1024;
    static constexpr std::size_t MinSlotsPerChunk = 16;

    static constexpr std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

    struct FreeSlot {
        FreeSlot* Next;
    };

    void NextChunk();
    void Poison(std::byte* slot) const;
    void Unpoison(std::byte* slot) const;

    std::size_t _slotSize;
    // The slots' part of a chunk; the twins' part, if any, follows it.
    std::size_t _slotBytes;
    // How far each slot's twin is; zero for a plain pool.
    std::size_t _twinOffset;
    std::size_t _chunkBytes;
    std::size_t _live = 0;
    FreeSlot* _free = nullptr;
    // The chunk being carved, and its slots never handed out since the pool last started.
    std::size_t _chunk = 0;
    std::byte* _next = nullptr;
    std::byte* _end = nullptr;
    std::vector<std::byte*> _chunks;
};

} // namespace engine
