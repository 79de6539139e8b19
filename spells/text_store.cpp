/*
 * Keeps a spell list's texts in malloc'd blocks, chained through their headers and freed together
 * by the destructor. Blocks from AddBlock are filled from at_ and keep their size; beside them at
 * most one growing block is resized by realloc, so its texts are known by offset until Settle
 * pushes it onto the same chain. The growing bytes may instead lie in a region that GrowInto
 * borrows: growingBlock_ is then null, so the region is not freed here, and growing past its end
 * throws.
 */
#include "spells/text_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include "spells/large_memory.h"

namespace {

constexpr std::size_t kHeaderBytes = 16;  // a block's link, and the texts' alignment kept plain

}  // namespace

TTextStore::~TTextStore() {
    std::free(growingBlock_);
    while (blocks_ != nullptr) {
        TBlock* previous = blocks_->Previous;
        std::free(blocks_);
        blocks_ = previous;
    }
}

void TTextStore::Push(TBlock* block) {
    block->Previous = blocks_;
    blocks_ = block;
}

void TTextStore::AddBlock(std::size_t atLeast) {
    // Each block as large as all before it, up to a cap: a small list wastes
    // little, a large one takes few blocks.
    constexpr std::size_t firstBlock = 512;
    constexpr std::size_t largestBlock = std::size_t{1} << 20;
    // With made_ at 0, 512 and 1024 the sizes are 512, 512 and 1024. A text too large for that
    // gets a block of its own size plus the header.
    const std::size_t size =
        std::max(std::clamp(made_, firstBlock, largestBlock), atLeast + kHeaderBytes);
    auto* block = static_cast<TBlock*>(std::malloc(size));
    if (block == nullptr) throw std::bad_alloc();
    Push(block);
    at_ = reinterpret_cast<char*>(block) + kHeaderBytes;
    end_ = reinterpret_cast<char*>(block) + size;
    made_ += size;
}

void TTextStore::ExpectGrowing(std::size_t bytes) {
    if (bytes > growingCapacity_ - growingUsed_) Grow(bytes - (growingCapacity_ - growingUsed_));
}

void TTextStore::Grow(std::size_t atLeast) {
    if (growsInRegion_) throw std::length_error("texts outgrew their region");
    // Offsets are 32 bits: a spell file's texts stay below 4 GiB.
    constexpr std::size_t mostBytes = std::size_t{1} << 32;
    std::size_t capacity = std::max(
        {growingCapacity_ + growingCapacity_ / 2, growingUsed_ + atLeast, std::size_t{4096}});
    capacity = std::min(capacity, mostBytes - kHeaderBytes);
    if (capacity < growingUsed_ + atLeast) throw std::bad_alloc();
    // A large block grows in place or by remapping its pages: no copy.
    void* block = std::realloc(growingBlock_, capacity + kHeaderBytes);
    // A failed realloc leaves the old block and these fields as they were, so the texts so far
    // stay owned and readable.
    if (block == nullptr) throw std::bad_alloc();
    growingBlock_ = static_cast<TBlock*>(block);
    growing_ = static_cast<char*>(block) + kHeaderBytes;
    AdviseLargeBlock(growing_ + growingUsed_, capacity - growingUsed_);
    growingCapacity_ = capacity;
}

void TTextStore::GrowInto(char* region, std::size_t capacity) {
    FreeGrowing();
    growing_ = region;
    growingCapacity_ = capacity;
    growsInRegion_ = true;
}

void TTextStore::FreeGrowing() {
    std::free(growingBlock_);
    growsInRegion_ = false;
    growingBlock_ = nullptr;
    growing_ = nullptr;
    growingUsed_ = 0;
    growingCapacity_ = 0;
}

// In a block of the store's own, bytes must not point into that block, which is freed before the
// copy; in a region they may overlap it.
void TTextStore::ReplaceGrowing(std::string_view bytes) {
    if (growsInRegion_) {
        // Never more than the region held.
        if (!bytes.empty()) std::memmove(growing_, bytes.data(), bytes.size());
        growingUsed_ = bytes.size();
        return;
    }
    const std::size_t room = std::max(growingCapacity_, bytes.size());
    FreeGrowing();
    Grow(room);
    if (!bytes.empty()) std::memcpy(growing_, bytes.data(), bytes.size());
    growingUsed_ = bytes.size();
}

char* TTextStore::Settle() {
    if (growsInRegion_) {
        char* base = growing_;
        FreeGrowing();
        return base;
    }
    if (growingBlock_ == nullptr) return nullptr;
    // Shrinking may move the block, so base is taken afterwards; if it fails, the block is kept at
    // full size.
    if (void* smaller = std::realloc(growingBlock_, growingUsed_ + kHeaderBytes))
        growingBlock_ = static_cast<TBlock*>(smaller);
    char* base = reinterpret_cast<char*>(growingBlock_) + kHeaderBytes;
    made_ += growingUsed_ + kHeaderBytes;
    Push(growingBlock_);
    growingBlock_ = nullptr;
    growing_ = nullptr;
    growingUsed_ = 0;
    growingCapacity_ = 0;
    return base;
}
