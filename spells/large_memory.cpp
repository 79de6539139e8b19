/*
 * Advises only the whole 2 MiB pages inside a block, leaving out the partial pages at its ends.
 */
#include "spells/large_memory.h"

#include <sys/mman.h>

#include <cstdint>

void AdviseLargeBlock(void* Block, std::size_t Bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    // From 4 MiB on, an aligned page fits wherever the block starts.
    if (Bytes < 2 * HugePage) return;
    const auto Start = reinterpret_cast<std::uintptr_t>(Block);
    const std::uintptr_t First = (Start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t Last = (Start + Bytes) & ~(HugePage - 1);
    if (Last > First) madvise(reinterpret_cast<void*>(First), Last - First, MADV_HUGEPAGE);
#else
    (void)Block;
    (void)Bytes;
#endif
}
