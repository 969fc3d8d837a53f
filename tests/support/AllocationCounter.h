#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace squelbo::test {

// Counts the heap allocations (every form of the global operator new) that the calling thread
// makes while a counter is alive, and keeps the first few distinct call stacks. Linking this
// library replaces the global operator new and delete of the whole binary; with no counter
// alive they only forward to malloc and free. Counters nest: the innermost one counts.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const { return _count; }
    // The kept call stacks from operator new's caller outwards, each with how often it
    // allocated, symbolised as far as the build allows.
    std::string Stacks() const;

    // Every counted allocation passes through here, so a debugger breakpoint on it stops at
    // each one: gdb -ex 'break squelbo::test::AllocationCounter::OnCounted' --args <test>
    static void OnCounted(std::size_t bytes);
    // Called by the replaced operator new.
    static void Note(std::size_t bytes);

private:
    struct Stack {
        std::size_t Count = 0;
        std::size_t Bytes = 0; // of the first allocation
        int Depth = 0;
        std::array<void*, 32> Frames{};

        bool SameCalls(const Stack& other) const;
    };

    void Record(std::size_t bytes);

    std::size_t _count = 0;
    std::size_t _kept = 0;
    std::array<Stack, 8> _stacks{};
    AllocationCounter* _outer = nullptr;
};

} // namespace squelbo::test
