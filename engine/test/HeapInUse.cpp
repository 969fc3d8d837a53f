/*
 * Chooses its source at compile time: the sanitizer's counter when either compiler check finds
 * AddressSanitizer, otherwise glibc's mallinfo2.
 */
#include "engine/test/HeapInUse.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_HEAP_FROM_SANITIZER 1
#endif

#ifdef ENGINE_HEAP_FROM_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace engine::test {

std::size_t HeapInUse() {
#ifdef ENGINE_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    // The fields of mallinfo2 are size_t, so large heaps do not overflow them as they can the int
    // fields of mallinfo.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace engine::test
