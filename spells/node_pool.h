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

namespace NodePoolDetail {

inline void Poison([[maybe_unused]] void* Address, [[maybe_unused]] std::size_t Size) {
#if defined(QUILLORY_ASAN)
    ASAN_POISON_MEMORY_REGION(Address, Size);
#endif
}

inline void Unpoison([[maybe_unused]] void* Address, [[maybe_unused]] std::size_t Size) {
#if defined(QUILLORY_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(Address, Size);
#endif
}

}  // namespace NodePoolDetail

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
    TNode* Make(TArguments&&... Arguments) {
        void* Slot = TakeSlot();
        try {
            return new (Slot) TNode(std::forward<TArguments>(Arguments)...);
        } catch (...) {
            GiveSlot(Slot);
            throw;
        }
    }

    // Storage for Count nodes side by side, to be built in place by the
    // caller (placement new) and disposed of one by one with Dispose or all
    // at once with ReleaseAll. Throws std::bad_alloc, with nothing changed.
    TNode* TakeRun(std::size_t Count) {
        static_assert(sizeof(TSlot) == sizeof(TNode), "a run of slots is an array of nodes");
        if (Count == 0) return nullptr;
        if (Unused < Count) AddBlock(Count);
        TSlot* First = SlotsOf(Blocks) + (Blocks->Slots - Unused);
        Unused -= Count;
        NodePoolDetail::Unpoison(First, Count * sizeof(TSlot));
        return reinterpret_cast<TNode*>(First);
    }

    // A block of Count slots made apart, to be taken in by AdoptRun: its
    // size, and where in it the slots begin.
    static std::size_t RunBlockBytes(std::size_t Count) { return BlockBytes(Count); }
    static constexpr std::size_t RunBlockHeader() { return HeaderBytes; }

    // Takes in a block of RunBlockBytes(Count) bytes from std::malloc or
    // std::realloc, which then goes with the pool: its slots are a run, as
    // TakeRun gives them. The newest block keeps its unused slots.
    TNode* AdoptRun(void* Storage, std::size_t Count) {
        auto* Block = static_cast<TBlock*>(Storage);
        Block->Slots = Count;
        if (Blocks == nullptr) {
            Block->Previous = nullptr;
            Blocks = Block;
        } else {
            Block->Previous = Blocks->Previous;
            Blocks->Previous = Block;
        }
        Made += Count;
        return reinterpret_cast<TNode*>(SlotsOf(Block));
    }

    // Destroys Node and keeps its slot for the next node.
    void Dispose(TNode* Node) {
        Node->~TNode();
        GiveSlot(Node);
    }

    // Gives every block back without destroying the nodes still in them:
    // for nodes whose destruction does nothing that is still needed.
    void ReleaseAll() {
        while (Blocks != nullptr) {
            TBlock* Previous = Blocks->Previous;
            NodePoolDetail::Unpoison(Blocks, BlockBytes(Blocks->Slots));
            std::free(Blocks);
            Blocks = Previous;
        }
        FreeSlots = nullptr;
        Unused = 0;
        Made = 0;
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
    static constexpr std::size_t HeaderBytes =
        (sizeof(TBlock) + alignof(TSlot) - 1) / alignof(TSlot) * alignof(TSlot);
    static constexpr std::size_t FirstBlockSlots = 16;
    static constexpr std::size_t MostBlockSlots = 8192;
    static_assert(alignof(TSlot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    static std::size_t BlockBytes(std::size_t Slots) { return HeaderBytes + Slots * sizeof(TSlot); }

    static TSlot* SlotsOf(TBlock* Block) {
        return reinterpret_cast<TSlot*>(reinterpret_cast<unsigned char*>(Block) + HeaderBytes);
    }

    void* TakeSlot() {
        if (FreeSlots != nullptr) {
            TSlot* Slot = FreeSlots;
            NodePoolDetail::Unpoison(Slot, sizeof(TSlot));
            FreeSlots = Slot->NextFree;
            return Slot;
        }
        if (Unused == 0) AddBlock();
        TSlot* Slot = SlotsOf(Blocks) + (Blocks->Slots - Unused);
        --Unused;
        NodePoolDetail::Unpoison(Slot, sizeof(TSlot));
        return Slot;
    }

    void GiveSlot(void* Storage) {
        auto* Slot = static_cast<TSlot*>(Storage);
        Slot->NextFree = FreeSlots;
        FreeSlots = Slot;
        NodePoolDetail::Poison(Slot, sizeof(TSlot));
    }

    // Each block as large as all before it, up to a cap: few blocks for a
    // large list, little waste for a small one.
    void AddBlock(std::size_t AtLeast = 0) {
        const std::size_t Slots =
            std::max(std::clamp(Made, FirstBlockSlots, MostBlockSlots), AtLeast);
        // From malloc, as the blocks that AdoptRun takes in are.
        auto* Block = static_cast<TBlock*>(std::malloc(BlockBytes(Slots)));
        if (Block == nullptr) throw std::bad_alloc();
        AdviseLargeBlock(Block, BlockBytes(Slots));
        Block->Previous = Blocks;
        Block->Slots = Slots;
        NodePoolDetail::Poison(SlotsOf(Block), Slots * sizeof(TSlot));
        Blocks = Block;
        Unused = Slots;
        Made += Slots;
    }

    TBlock* Blocks = nullptr;    // the newest block, which links to the older ones
    TSlot* FreeSlots = nullptr;  // slots of disposed nodes
    std::size_t Unused = 0;      // slots of the newest block never used yet
    std::size_t Made = 0;        // slots in all blocks
};
