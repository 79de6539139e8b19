#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "spells/large_memory.h"

// Under AddressSanitizer a disposed node's slot is poisoned, so that a use
// after disposal is still caught although the memory stays with the pool.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORY_ASAN 1
#endif
#endif

#if defined(QUILLORY_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace node_pool_detail {

inline void Poison([[maybe_unused]] void* address, [[maybe_unused]] std::size_t size) {
#if defined(QUILLORY_ASAN)
    ASAN_POISON_MEMORY_REGION(address, size);
#endif
}

inline void Unpoison([[maybe_unused]] void* address, [[maybe_unused]] std::size_t size) {
#if defined(QUILLORY_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(address, size);
#endif
}

}  // namespace node_pool_detail

// Storage for the nodes of one list, taken from the heap in growing blocks
// and given back all at once when the list goes: one allocation per block
// instead of one per node, and no walk over the nodes to free them. A freed
// node's slot is reused by the next node made.
template <typename TNode>
class TNodePool {
public:
    TNodePool() = default;
    ~TNodePool() { ReleaseAll(); }
    TNodePool(const TNodePool&) = delete;
    TNodePool& operator=(const TNodePool&) = delete;

    // A node built from Arguments in a slot of the pool; throws
    // std::bad_alloc, with nothing changed, when no block can be had.
    template <typename... TArguments>
    TNode* Make(TArguments&&... arguments) {
        void* slot = TakeSlot();
        try {
            return new (slot) TNode(std::forward<TArguments>(arguments)...);
        } catch (...) {
            GiveSlot(slot);
            throw;
        }
    }

    // Storage for Count nodes side by side, to be built in place by the
    // caller (placement new) and disposed of one by one with Dispose or all
    // at once with ReleaseAll. Throws std::bad_alloc, with nothing changed.
    TNode* TakeRun(std::size_t count) {
        static_assert(sizeof(TSlot) == sizeof(TNode), "a run of slots is an array of nodes");
        if (count == 0) return nullptr;
        if (unused_ < count) AddBlock(count);
        TSlot* first = SlotsOf(blocks_) + (blocks_->Slots - unused_);
        unused_ -= count;
        node_pool_detail::Unpoison(first, count * sizeof(TSlot));
        return reinterpret_cast<TNode*>(first);
    }

    // A block of Count slots made apart, to be taken in by AdoptRun: its
    // size, and where in it the slots begin.
    static std::size_t RunBlockBytes(std::size_t count) { return BlockBytes(count); }
    static constexpr std::size_t RunBlockHeader() { return kHeaderBytes; }

    // Takes in a block of RunBlockBytes(Count) bytes from std::malloc or
    // std::realloc, which then goes with the pool: its slots are a run, as
    // TakeRun gives them. The newest block keeps its unused slots.
    TNode* AdoptRun(void* storage, std::size_t count) {
        auto* block = static_cast<TBlock*>(storage);
        block->Slots = count;
        if (blocks_ == nullptr) {
            block->Previous = nullptr;
            blocks_ = block;
        } else {
            block->Previous = blocks_->Previous;
            blocks_->Previous = block;
        }
        made_ += count;
        return reinterpret_cast<TNode*>(SlotsOf(block));
    }

    // Destroys Node and keeps its slot for the next node.
    void Dispose(TNode* node) {
        node->~TNode();
        GiveSlot(node);
    }

    // Gives every block back without destroying the nodes still in them:
    // for nodes whose destruction does nothing that is still needed.
    void ReleaseAll() {
        while (blocks_ != nullptr) {
            TBlock* previous = blocks_->Previous;
            node_pool_detail::Unpoison(blocks_, BlockBytes(blocks_->Slots));
            std::free(blocks_);
            blocks_ = previous;
        }
        freeSlots_ = nullptr;
        unused_ = 0;
        made_ = 0;
    }

private:
    union TSlot {
        TSlot* NextFree;
        alignas(TNode) unsigned char Storage[sizeof(TNode)];
    };
    struct TBlock {
        TBlock* Previous;
        std::size_t Slots;
    };
    // Slots start after the block header, aligned for a node.
    static constexpr std::size_t kHeaderBytes =
        (sizeof(TBlock) + alignof(TSlot) - 1) / alignof(TSlot) * alignof(TSlot);
    static constexpr std::size_t kFirstBlockSlots = 16;
    static constexpr std::size_t kMostBlockSlots = 8192;
    static_assert(alignof(TSlot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    static std::size_t BlockBytes(std::size_t slots) {
        return kHeaderBytes + slots * sizeof(TSlot);
    }

    static TSlot* SlotsOf(TBlock* block) {
        return reinterpret_cast<TSlot*>(reinterpret_cast<unsigned char*>(block) + kHeaderBytes);
    }

    void* TakeSlot() {
        if (freeSlots_ != nullptr) {
            TSlot* slot = freeSlots_;
            node_pool_detail::Unpoison(slot, sizeof(TSlot));
            freeSlots_ = slot->NextFree;
            return slot;
        }
        if (unused_ == 0) AddBlock();
        TSlot* slot = SlotsOf(blocks_) + (blocks_->Slots - unused_);
        --unused_;
        node_pool_detail::Unpoison(slot, sizeof(TSlot));
        return slot;
    }

    void GiveSlot(void* storage) {
        auto* slot = static_cast<TSlot*>(storage);
        slot->NextFree = freeSlots_;
        freeSlots_ = slot;
        node_pool_detail::Poison(slot, sizeof(TSlot));
    }

    // Each block as large as all before it, up to a cap: few blocks for a
    // large list, little waste for a small one.
    void AddBlock(std::size_t atLeast = 0) {
        const std::size_t slots =
            std::max(std::clamp(made_, kFirstBlockSlots, kMostBlockSlots), atLeast);
        // From malloc, as the blocks that AdoptRun takes in are.
        auto* block = static_cast<TBlock*>(std::malloc(BlockBytes(slots)));
        if (block == nullptr) throw std::bad_alloc();
        AdviseLargeBlock(block, BlockBytes(slots));
        block->Previous = blocks_;
        block->Slots = slots;
        node_pool_detail::Poison(SlotsOf(block), slots * sizeof(TSlot));
        blocks_ = block;
        unused_ = slots;
        made_ += slots;
    }

    TBlock* blocks_ = nullptr;    // the newest block, which links to the older ones
    TSlot* freeSlots_ = nullptr;  // slots of disposed nodes
    std::size_t unused_ = 0;      // slots of the newest block never used yet
    std::size_t made_ = 0;        // slots in all blocks
};
