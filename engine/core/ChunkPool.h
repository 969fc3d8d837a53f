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
class ChunkPool {
public:
    // Slots start on a cache line when the size is a multiple of one.
    static constexpr std::size_t ChunkAlignment = 64;

    explicit ChunkPool(std::size_t slotSize);
    ~ChunkPool();
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    std::size_t SlotSize() const { return _slotSize; }
    void* Allocate();
    void Deallocate(void* slot);

private:
    struct FreeSlot {
        FreeSlot* Next;
    };

    void NextChunk();

    std::size_t _slotSize;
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
