#include "Memory.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace platform {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// The region: what a process showing a large list writes to its heap, with room to spare; pages
// of it that are never written are never taken from the system.
constexpr std::size_t kRegion = std::size_t(32) << 20;
// Blocks below this size come from the heap (a full-screen window's surface at 1920x1080 is
// 8 MiB; the PDF writer takes a 16 MiB buffer for every stream it compresses, which mapped apart
// cost page faults and an unmapping per stream of every print); larger ones are mapped apart and
// given back when freed.
constexpr int kMapAbove = 24 << 20;

}  // namespace

void prepareHeap() {
    if constexpr (kAddressSanitizer) return;
    // The region is taken from the heap's top and freed again, so it must be neither mapped apart
    // nor given back when freed.
    mallopt(M_MMAP_THRESHOLD, int(kRegion * 2));
    mallopt(M_TRIM_THRESHOLD, int(kRegion * 2));
    if (void* block = std::malloc(kRegion)) {
        const auto from = (reinterpret_cast<std::uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
        const auto to = (reinterpret_cast<std::uintptr_t>(block) + kRegion) & ~(kLargePage - 1);
        // Advice only: where large pages are off it changes nothing.
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        std::free(block);
    }
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
}

void trimHeap() {
    if constexpr (kAddressSanitizer) return;
    malloc_trim(0);
}

#else

void prepareHeap() {}
void trimHeap() {}

#endif

}  // namespace platform
