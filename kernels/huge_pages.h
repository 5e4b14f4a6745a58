// Huge pages for large fresh blocks. The first write to a fresh 4 KiB page costs a page fault,
// about 0.6-0.7 ns per byte as measured on x86-64 Linux: more than the transform of the data it
// holds. A block advised before that first write is backed by 2 MiB pages where the kernel has
// them (transparent huge pages in "madvise" or "always" mode), a sixth to a tenth of the cost.
// Only advice: the contents and every result are the same either way, and elsewhere than Linux
// it compiles to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kernels {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Fresh blocks smaller than this are left alone: they span at most one whole huge page.
inline constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

// Advises huge pages for the whole 2 MiB pages inside [p, p + bytes) when bytes reaches
// kHugePagesFrom; the partial pages at either end stay as they are.
inline void advise_huge_pages(void* p, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (p == nullptr || bytes < kHugePagesFrom) return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    // Refused advice (no huge page support in this kernel) leaves ordinary pages.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

// At least `bytes` uninitialised bytes from the system, on a huge page boundary and advised, for
// std::free to release; nullptr when memory ran out or bytes is out of reach.
inline void* allocate_on_huge_pages(std::size_t bytes)
{
    if (bytes > SIZE_MAX - kHugePage) return nullptr;
    void* p = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
    advise_huge_pages(p, bytes);
    return p;
}

}  // namespace kernels
