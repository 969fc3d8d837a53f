#include "engine/core/ChunkPool.h"

#include <algorithm>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SQUELBO_POOL_POISONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SQUELBO_POOL_POISONS 1
#endif
#if defined(SQUELBO_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// A slot not handed out is poisoned under AddressSanitizer, so a use after free still fails
// loudly though the memory stays in the pool.
void PoisonBytes([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(SQUELBO_POOL_POISONS)
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void UnpoisonBytes([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(SQUELBO_POOL_POISONS)
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

} // namespace

ChunkPool::ChunkPool(std::size_t slotSize, bool twinned)
    : _slotSize(SlotSizeFor(slotSize)), _slotBytes(TwinOffsetFor(slotSize)), _twinOffset(twinned ? _slotBytes : 0),
      _chunkBytes(_slotBytes * (twinned ? 2 : 1)) {}

ChunkPool::~ChunkPool() {
    for (std::byte* chunk : _chunks) {
        UnpoisonBytes(chunk, _chunkBytes);
        ::operator delete(chunk, std::align_val_t{ChunkAlignment});
    }
}

void* ChunkPool::Allocate() {
    ++_live;
    if (_free != nullptr) {
        FreeSlot* slot = _free;
        Unpoison(reinterpret_cast<std::byte*>(slot));
        _free = slot->Next;
        return slot;
    }
    if (_next == _end) {
        NextChunk();
    }
    std::byte* slot = _next;
    _next += _slotSize;
    Unpoison(slot);
    return slot;
}

void ChunkPool::Deallocate(void* slot) {
    if (slot == nullptr) {
        return;
    }
    if (--_live == 0) {
        // Everything is back: the free list would hand slots out in the order they were freed.
        Poison(static_cast<std::byte*>(slot));
        _free = nullptr;
        _chunk = 0;
        _next = _chunks.front();
        _end = _next + _slotBytes;
        return;
    }
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->Next = _free;
    _free = freed;
    Poison(static_cast<std::byte*>(slot));
}

// A chunk kept from before the pool started again is carved before a new one is made.
void ChunkPool::NextChunk() {
    if (_next != nullptr) {
        ++_chunk;
    }
    if (_chunk == _chunks.size()) {
        auto* made = static_cast<std::byte*>(::operator new(_chunkBytes, std::align_val_t{ChunkAlignment}));
        PoisonBytes(made, _chunkBytes);
        _chunks.push_back(made);
    }
    _next = _chunks[_chunk];
    _end = _next + _slotBytes;
}

void ChunkPool::Poison(std::byte* slot) const {
    PoisonBytes(slot, _slotSize);
    if (_twinOffset != 0) {
        PoisonBytes(slot + _twinOffset, _slotSize);
    }
}

void ChunkPool::Unpoison(std::byte* slot) const {
    UnpoisonBytes(slot, _slotSize);
    if (_twinOffset != 0) {
        UnpoisonBytes(slot + _twinOffset, _slotSize);
    }
}

} // namespace engine
