#include "ProcessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

// The heap is grown once, up front, and offered to the kernel for 2 MiB pages where transparent
// huge pages are enabled on request; freed memory stays with the process for the next preview.
// Nothing is committed until used; where any of this is refused, allocation simply works as usual.
void prepareHeapForLongLists() {
    constexpr std::size_t reserve = std::size_t{256} << 20;
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    constexpr std::size_t request = std::size_t{8} << 20;
    // Blocks up to 32 MiB (the most glibc allows) come from the heap too: the large vectors of a
    // long list are the memory that benefits most.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * reserve));  // keep the reserve when it is freed
    void* block = std::malloc(request);
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(hugePage - 1);
    // madvise wants the page-aligned address, which only exists as a number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (block && end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
    mallopt(M_TOP_PAD, 128 << 10);
    // A preview frees its small objects in bulk; fast bins, made for quick reuse of a few, only
    // add the cost of consolidating them all later.
    mallopt(M_MXFAST, 0);
    // Lists are built on worker threads and freed on the main thread (and the other way round):
    // with an arena per thread, memory freed into one arena sits unused while another grows.
    mallopt(M_ARENA_MAX, 1);
}
