#include "spells/text_store.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "spells/large_memory.h"

namespace {

constexpr std::size_t HeaderBytes = 16;  // a block's link, and the texts' alignment kept plain

}  // namespace

TTextStore::~TTextStore() {
    std::free(GrowingBlock_);
    while (Blocks_ != nullptr) {
        TBlock* Previous = Blocks_->Previous;
        std::free(Blocks_);
        Blocks_ = Previous;
    }
}

void TTextStore::Push(TBlock* Block) {
    Block->Previous = Blocks_;
    Blocks_ = Block;
}

void TTextStore::AddBlock(std::size_t AtLeast) {
    // Each block as large as all before it, up to a cap: a small list wastes
    // little, a large one takes few blocks.
    constexpr std::size_t FirstBlock = 512;
    constexpr std::size_t LargestBlock = std::size_t{1} << 20;
    const std::size_t Size =
        std::max(std::clamp(Made_, FirstBlock, LargestBlock), AtLeast + HeaderBytes);
    auto* Block = static_cast<TBlock*>(std::malloc(Size));
    if (Block == nullptr) throw std::bad_alloc();
    Push(Block);
    At_ = reinterpret_cast<char*>(Block) + HeaderBytes;
    End_ = reinterpret_cast<char*>(Block) + Size;
    Made_ += Size;
}

void TTextStore::ExpectGrowing(std::size_t Bytes) {
    if (Bytes > GrowingCapacity_ - GrowingUsed_) Grow(Bytes - (GrowingCapacity_ - GrowingUsed_));
}

void TTextStore::Grow(std::size_t AtLeast) {
    // Offsets are 32 bits: a spell file's texts stay below 4 GiB.
    constexpr std::size_t MostBytes = std::size_t{1} << 32;
    std::size_t Capacity = std::max(
        {GrowingCapacity_ + GrowingCapacity_ / 2, GrowingUsed_ + AtLeast, std::size_t{4096}});
    Capacity = std::min(Capacity, MostBytes - HeaderBytes);
    if (Capacity < GrowingUsed_ + AtLeast) throw std::bad_alloc();
    // A large block grows in place or by remapping its pages: no copy.
    void* Block = std::realloc(GrowingBlock_, Capacity + HeaderBytes);
    if (Block == nullptr) throw std::bad_alloc();
    GrowingBlock_ = static_cast<TBlock*>(Block);
    Growing_ = static_cast<char*>(Block) + HeaderBytes;
    AdviseLargeBlock(Growing_ + GrowingUsed_, Capacity - GrowingUsed_);
    GrowingCapacity_ = Capacity;
}

const char* TTextStore::Settle() {
    if (GrowingBlock_ == nullptr) return nullptr;
    if (void* Smaller = std::realloc(GrowingBlock_, GrowingUsed_ + HeaderBytes))
        GrowingBlock_ = static_cast<TBlock*>(Smaller);
    const char* Base = reinterpret_cast<char*>(GrowingBlock_) + HeaderBytes;
    Made_ += GrowingUsed_ + HeaderBytes;
    Push(GrowingBlock_);
    GrowingBlock_ = nullptr;
    Growing_ = nullptr;
    GrowingUsed_ = 0;
    GrowingCapacity_ = 0;
    return Base;
}
