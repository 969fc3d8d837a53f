#pragma once

#include <cstddef>

namespace engine::test {

// The bytes the heap holds for live allocations now: what a long soak samples to see whether
// memory stays flat. From the C library's allocator (small blocks in use plus mapped large
// ones); under AddressSanitizer, which replaces that allocator, from the sanitizer's own count.
std::size_t HeapInUse();

} // namespace engine::test
