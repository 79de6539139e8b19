#pragma once

#include <cstddef>

// Asks the system to back a large block with huge pages where it can: a
// large list then takes a few page faults instead of thousands, and its
// walks and sorts fewer address-translation misses. Harmless where the
// system has none; call it before the block is first written.
void AdviseLargeBlock(void* block, std::size_t bytes);

// Gives the memory of the whole pages inside [Block, Block + Bytes) back to
// the system; they read as zeros when next touched. For the unused end of a
// large block whose room is kept.
void ReleasePages(void* block, std::size_t bytes);
