/*
 * Replaces the global operator new and delete so that a thread's heap allocations can be counted
 * and traced. Each new form goes through Allocate or AllocateAligned, which report the size to
 * Note before asking for memory; Note hands it to the thread's active counter, whose Record adds
 * it up and files its call stack. Stacks later turns the filed addresses into text. Two
 * thread-local variables connect these parts: the active counter, and a flag that silences
 * counting while the counter does its own work.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include <execinfo.h>

// The sanitizer runtimes symbolise addresses with file and line; without one the stack falls
// back to the dynamic symbol table.
extern "C" void __sanitizer_symbolize_pc(void* pc, const char* format, char* out, std::size_t size)
    __attribute__((weak));

namespace squelbo::test {
namespace {

// The innermost live counter of this thread. Each counter remembers the one before it, so counters
// must end in reverse order of creation, on the thread that made them.
thread_local AllocationCounter* active = nullptr;
// Set while the counter itself works (taking or printing a stack), whose own allocations
// do not count.
thread_local bool busy = false;

// Restores the earlier value rather than false, so a scope that ends inside another leaves the
// outer one still quiet.
class BusyScope {
public:
    BusyScope() : _was(std::exchange(busy, true)) {}
    ~BusyScope() { busy = _was; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool _was;
};

std::string Symbolise(void* frame) {
    // A return address points after the call; one byte back names the calling line.
    void* const pc = static_cast<char*>(frame) - 1;
    // A weak symbol that nothing defines has a null address, so this test tells whether a
    // sanitizer runtime is linked in.
    if (__sanitizer_symbolize_pc != nullptr) {
        char line[512];
        __sanitizer_symbolize_pc(pc, "%F %L", line, sizeof line);
        return line;
    }
    // backtrace_symbols returns one malloc'd block, so a single free releases it, after the name
    // has been copied into the result. It is null when memory runs out, which gives "?".
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(&frame, 1), &std::free);
    return names != nullptr ? names.get()[0] : "?";
}

// The frames above operator new are the counter's own.
bool IsOperatorNew(std::string_view name) {
    // Demangled by the sanitizer's symboliser, mangled (Znwm, ZnamSt11align_val_t, ...) otherwise.
    return name.find("operator new") != std::string_view::npos || name.find("(_Znw") != std::string_view::npos ||
           name.find("(_Zna") != std::string_view::npos;
}

// The frames below the test body are the test framework's.
bool IsTestRunner(std::string_view name) { return name.find("testing::") != std::string_view::npos; }

void* Allocate(std::size_t size) {
    AllocationCounter::Note(size);
    // malloc(0) may return null, which AllocateOrThrow would take for a failure, so an empty
    // request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::size_t alignment) {
    AllocationCounter::Note(size);
    void* memory = nullptr;
    // posix_memalign refuses alignments below a pointer's size: with 8-byte pointers, a request
    // for 4 becomes 8.
    const std::size_t wanted = alignment < sizeof(void*) ? sizeof(void*) : alignment;
    return posix_memalign(&memory, wanted, size == 0 ? 1 : size) == 0 ? memory : nullptr;
}

// The throwing forms call the new-handler until the memory comes, as the standard ones do.
template <class F>
void* AllocateOrThrow(F&& allocate) {
    // The handler is read afresh on each pass, so one that uninstalls itself ends the loop with
    // bad_alloc. A handler that returns without freeing memory or changing the handler keeps it
    // going.
    for (;;) {
        if (void* memory = allocate()) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

} // namespace

AllocationCounter::AllocationCounter() : _outer(active) {
    {
        // The first stack taken loads the unwinder, which allocates; do it before counting.
        const BusyScope quiet;
        void* frame = nullptr;
        backtrace(&frame, 1);
    }
    active = this;
}

AllocationCounter::~AllocationCounter() { active = _outer; }

[[gnu::noinline]] void AllocationCounter::OnCounted(std::size_t bytes) {
    // Keeps the call (and so the breakpoint) in an optimised build.
    asm volatile("" : : "r"(bytes) : "memory");
}

void AllocationCounter::Note(std::size_t bytes) {
    // The busy test also stops recursion: an operator new reached from Record comes back here and
    // returns at once.
    if (active == nullptr || busy) {
        return;
    }
    const BusyScope quiet;
    active->Record(bytes);
}

// Sizes are left out, so 16 and then 32 bytes from the same calls share one entry. Equal depths
// are checked first, so only filled frames are compared.
bool AllocationCounter::Stack::SameCalls(const Stack& other) const {
    return Depth == other.Depth && std::equal(Frames.begin(), Frames.begin() + Depth, other.Frames.begin());
}

void AllocationCounter::Record(std::size_t bytes) {
    ++_count;
    OnCounted(bytes);
    Stack taken;
    taken.Bytes = bytes;
    // Only the innermost 32 frames fit; deeper stacks that differ beyond them count as the same.
    taken.Depth = backtrace(taken.Frames.data(), static_cast<int>(taken.Frames.size()));
    const auto kept = _stacks.begin() + static_cast<std::ptrdiff_t>(_kept);
    const auto same = std::find_if(_stacks.begin(), kept, [&taken](const Stack& stack) { return stack.SameCalls(taken); });
    if (same != kept) {
        ++same->Count;
        return;
    }
    // Once all 8 places are taken, a new stack is dropped though _count has already risen, so the
    // entries' counts can add up to less than Count().
    if (_kept < _stacks.size()) {
        taken.Count = 1;
        _stacks[_kept++] = taken;
    }
}

std::string AllocationCounter::Stacks() const {
    // The strings built below would otherwise be recorded into the very stacks being read.
    const BusyScope quiet;
    std::string text;
    for (std::size_t i = 0; i < _kept; ++i) {
        const Stack& stack = _stacks[i];
        text += std::to_string(stack.Count) + " allocation(s) of " + std::to_string(stack.Bytes) + " bytes from:\n";
        std::vector<std::string> names;
        for (int frame = 0; frame < stack.Depth; ++frame) {
            names.push_back(Symbolise(stack.Frames[static_cast<std::size_t>(frame)]));
        }
        const auto allocator = std::find_if(names.begin(), names.end(), IsOperatorNew);
        // Skips the whole run of operator new frames: from Record, Note, operator new, MakeList,
        // the printout starts at MakeList. If no name is recognised, the whole stack is printed,
        // counter frames included.
        const auto caller = allocator == names.end() ? names.begin() : std::find_if_not(allocator, names.end(), IsOperatorNew);
        for (auto name = caller; name != names.end() && !IsTestRunner(*name); ++name) {
            text += "    " + *name + "\n";
        }
    }
    return text;
}

} // namespace squelbo::test

using squelbo::test::Allocate;
using squelbo::test::AllocateAligned;
using squelbo::test::AllocateOrThrow;

void* operator new(std::size_t size) {
    return AllocateOrThrow([size] { return Allocate(size); });
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow([size] { return Allocate(size); });
}
// Makes one attempt and returns null on failure, since no exception may leave a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow([=] { return AllocateAligned(size, static_cast<std::size_t>(alignment)); });
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow([=] { return AllocateAligned(size, static_cast<std::size_t>(alignment)); });
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, static_cast<std::size_t>(alignment));
}

// Memory from malloc and from posix_memalign is both released by free, so every delete form can
// ignore size and alignment. Changing the allocator behind any new form means changing these too.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
