/*
 * Checks the counter that allocation tests rely on: it sees plain, array, nothrow and over-aligned
 * new, the innermost of nested counters takes the count, and other threads stay out of it.
 * Allocations go through Free and FreeArray, which publish each pointer before deleting it.
 */
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>

namespace squelbo {
namespace {

using test::AllocationCounter;

// The pointer escapes here, so the compiler may not leave the allocation out.
void* volatile sink = nullptr;

template <class T>
void Free(T* memory) {
    sink = memory;
    delete memory;
}

template <class T>
void FreeArray(T* memory) {
    sink = memory;
    delete[] memory;
}

// 64 exceeds the usual default alignment of operator new, so allocating a Wide goes through the
// overloads that take an alignment.
struct alignas(64) Wide {
    char Bytes[64];
};

// Without this the frame tests would pass on a counter that sees nothing.
TEST(AllocationCounterTest, CountsEveryFormOfOperatorNew) {
    const AllocationCounter counter;
    Free(new int(1));
    FreeArray(new int[3]);
    Free(new (std::nothrow) int(2));
    FreeArray(new (std::nothrow) int[3]);
    Free(new Wide);
    FreeArray(new Wide[2]);
    Free(new (std::nothrow) Wide);
    FreeArray(new (std::nothrow) Wide[2]);
    // Single or array, throwing or nothrow, int or Wide: 2 * 2 * 2 = 8 allocations.
    EXPECT_EQ(counter.Count(), 8u);
}

TEST(AllocationCounterTest, TheInnermostCounterCountsAndKeepsOneStackPerCallSite) {
    const AllocationCounter outer;
    {
        const AllocationCounter inner;
        for (int i = 0; i < 3; ++i) {
            Free(new int(i));
        }
        EXPECT_EQ(inner.Count(), 3u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; three turns through one call site merge into one entry.
        EXPECT_EQ(inner.Stacks().rfind("3 allocation(s) of 4 bytes from:\n", 0), 0u) << inner.Stacks();
    }
    EXPECT_EQ(outer.Count(), 0u);
    Free(new int(3));
    EXPECT_EQ(outer.Count(), 1u);
}

TEST(AllocationCounterTest, AnotherThreadsAllocationsAreItsOwn) {
    std::atomic<bool> go = false;
    std::atomic<bool> done = false;
    std::thread other([&] {
        while (!go) {
        }
        Free(new int(7));
        done = true;
    });
    {
        // The thread already exists here, so what starting it allocates is not counted; the two
        // flags force its new to happen within the counter's life.
        const AllocationCounter counter;
        go = true;
        while (!done) {
        }
        EXPECT_EQ(counter.Count(), 0u);
    }
    other.join();
}

} // namespace
} // namespace squelbo
