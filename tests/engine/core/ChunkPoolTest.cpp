#include "engine/core/ChunkPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

std::uintptr_t Address(const void* slot) { return reinterpret_cast<std::uintptr_t>(slot); }

// Past one chunk's worth, so that a second chunk is carved too.
std::vector<void*> TakeSlots(ChunkPool& pool, std::size_t count) {
    std::vector<void*> slots;
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(pool.Allocate());
    }
    return slots;
}

TEST(ChunkPoolTest, SlotsComeOutInAddressOrderWithinAChunkAndNeverOverlap) {
    ChunkPool pool(56);
    EXPECT_EQ(pool.SlotSize(), 64u);
    const std::vector<void*> slots = TakeSlots(pool, 3000);
    std::set<std::uintptr_t> distinct;
    std::size_t inOrder = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(Address(slots[i]) % ChunkPool::ChunkAlignment, 0u) << i;
        distinct.insert(Address(slots[i]));
        inOrder += i > 0 && Address(slots[i]) == Address(slots[i - 1]) + pool.SlotSize() ? 1 : 0;
    }
    EXPECT_EQ(distinct.size(), slots.size());
    // Only the first slot of each later chunk breaks the run.
    EXPECT_GE(inOrder, slots.size() - 4);
    for (void* slot : slots) {
        pool.Deallocate(slot);
    }
}

TEST(ChunkPoolTest, AGivenBackSlotIsHandedOutFirstAndAnEmptiedPoolStartsAgainInOrder) {
    ChunkPool pool(40);
    std::vector<void*> slots = TakeSlots(pool, 2000);
    pool.Deallocate(slots[7]);
    pool.Deallocate(slots[1500]);
    EXPECT_EQ(pool.Allocate(), slots[1500]);
    EXPECT_EQ(pool.Allocate(), slots[7]);
    // Freed last to first, the free list would hand them out first to last only by chance.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        pool.Deallocate(*slot);
    }
    const std::vector<void*> again = TakeSlots(pool, slots.size());
    EXPECT_EQ(again, slots);
    pool.Deallocate(nullptr);
    for (void* slot : again) {
        pool.Deallocate(slot);
    }
}

// Each twin lies the pool's twin distance on from its slot, so a slot and its twin, and every
// slot and twin of the next chunk, must stay apart; under AddressSanitizer the writes also show
// that a twin is handed out with its slot, again after it came back through the free list.
TEST(ChunkPoolTest, ATwinnedPoolGivesEachSlotATwinApartFromEverySlotAndTwin) {
    ChunkPool pool(64, true);
    const std::size_t offset = ChunkPool::TwinOffsetFor(64);
    std::vector<void*> slots = TakeSlots(pool, 3000);
    std::set<std::uintptr_t> lines;
    for (void* slot : slots) {
        lines.insert(Address(slot));
        lines.insert(Address(slot) + offset);
        *static_cast<int*>(slot) = 1;
        *reinterpret_cast<int*>(static_cast<std::byte*>(slot) + offset) = 2;
    }
    EXPECT_EQ(lines.size(), 2 * slots.size());
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(*static_cast<int*>(slots[i]), 1) << i;
        EXPECT_GE(std::max(Address(slots[i]), Address(slots[i - 1])) - std::min(Address(slots[i]), Address(slots[i - 1])),
                  pool.SlotSize())
            << i;
    }
    pool.Deallocate(slots[5]);
    void* again = pool.Allocate();
    ASSERT_EQ(again, slots[5]);
    *reinterpret_cast<int*>(static_cast<std::byte*>(again) + offset) = 3;
    for (void* slot : slots) {
        pool.Deallocate(slot);
    }
}

} // namespace
} // namespace engine
