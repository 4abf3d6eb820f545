#include "ProcessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// The heap (where blocks of 8 MiB must come from) is grown by `reserve` at once and offered to the kernel for 2 MiB
// pages where transparent huge pages are enabled on request. Nothing is committed until used; where any of this is
// refused, allocation simply works as usual.
void offerHugePages(std::size_t reserve) {
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    constexpr std::size_t request = std::size_t{8} << 20;
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    void* block = std::malloc(request);
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(hugePage - 1);
    // madvise wants the page-aligned address, which only exists as a number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (block && end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
    mallopt(M_TOP_PAD, 128 << 10);
}

// A preview frees its small objects in bulk; fast bins, made for quick reuse of a few, only add
// the cost of consolidating them all later. Lists are built on worker threads and freed on the
// main thread (and the other way round): with an arena per thread, memory freed into one arena
// sits unused while another grows.
void shareOneArenaWithoutFastBins() {
    mallopt(M_MXFAST, 0);
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace

void prepareHeapForLongLists() {
    // Every block comes from the heap, the large vectors of a long list too: above 32 MiB (a
    // million items) glibc would map each afresh in 4 KiB pages and unmap it when freed. The reserve
    // covers a million items at once, since growth beyond it comes in 4 KiB pages: a brk extension
    // is a mapping of its own, without the huge-page advice. Freed memory is never given back: a
    // cleared list's memory serves the next one (giving it back made adding a million files again
    // a quarter slower, all of it faulted in afresh), and the peak stays what one list needs.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    offerHugePages(std::size_t{1} << 30);
    shareOneArenaWithoutFastBins();
}
