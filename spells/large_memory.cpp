/*
 * Advises the kernel about a block's memory, rounding both ends inward so that only whole pages
 * inside the block are covered.
 */
#include "spells/large_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void AdviseLargeBlock(void* block, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * hugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // A block from 3 MiB to 9 MiB gives 4 MiB here and 8 MiB for the end.
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)Block;
    (void)Bytes;
#endif
}

void ReleasePages(void* block, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // Rounding outward would discard neighbouring data that shares the end pages.
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    // A block inside one page can give a last below first, and the subtraction would then wrap.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
