#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "spells/spell.h"

// The spells and texts of one spell list, kept in large blocks that never
// move: a spell is one copy of its bytes, and the whole store goes with one
// call per block. Nothing is given back before the store goes.
class TTextStore {
public:
    TTextStore() = default;
    ~TTextStore();
    TTextStore(const TTextStore&) = delete;
    TTextStore& operator=(const TTextStore&) = delete;

    // A stored copy of Text (at most 255 bytes, no zero byte).
    TSpellText Add(std::string_view text) {
        const std::size_t bytes = TSpellText::StoredSize(text);
        if (static_cast<std::size_t>(end_ - at_) < bytes) AddBlock(bytes);
        const TSpellText stored = TSpellText::Store(at_, text);
        at_ += bytes;
        return stored;
    }

    // Room for Bytes, 2-byte aligned: for a spell the list makes.
    void* AddRecord(std::size_t bytes) {
        std::size_t pad = reinterpret_cast<std::uintptr_t>(at_) & 1;
        if (static_cast<std::size_t>(end_ - at_) < pad + bytes) {
            AddBlock(bytes);
            pad = 0;  // a block's room begins 16 bytes into it
        }
        void* room = at_ + pad;
        at_ += pad + bytes;
        return room;
    }

    // A block that grows (and may move) while a file is read: its texts are
    // known by their offsets until Settle fixes the block in place. One at
    // a time; Add is not to be used meanwhile.
    std::uint32_t AddGrowing(std::string_view text) {
        const std::size_t bytes = TSpellText::StoredSize(text);
        if (growingCapacity_ - growingUsed_ < bytes) Grow(bytes);
        const auto offset = static_cast<std::uint32_t>(growingUsed_);
        TSpellText::Store(growing_ + growingUsed_, text);
        growingUsed_ += bytes;
        return offset;
    }
    // A spell's bytes at the end of the growing block but for its fields:
    // HeadBytes of room (2-byte aligned), then Name and its zero. Gives the
    // offset of the name; its spell begins HeadBytes before it. More texts
    // may follow it at once through AddGrowing.
    std::uint32_t AddGrowingRecord(std::size_t headBytes, std::string_view name) {
        const std::size_t pad = GrowingPad();
        const std::size_t bytes = pad + headBytes + TSpellText::StoredSize(name);
        if (growingCapacity_ - growingUsed_ < bytes) Grow(bytes);
        const auto offset = static_cast<std::uint32_t>(growingUsed_ + pad + headBytes);
        TSpellText::Store(growing_ + offset, name);
        growingUsed_ += bytes;
        return offset;
    }
    // Room for Bytes more at the end of the growing block, to be written
    // through GrowingBytes: its offset.
    std::uint32_t AddGrowingRoom(std::size_t bytes) {
        if (growingCapacity_ - growingUsed_ < bytes) Grow(bytes);
        const auto offset = static_cast<std::uint32_t>(growingUsed_);
        growingUsed_ += bytes;
        return offset;
    }
    char* GrowingBytes(std::uint32_t offset) { return growing_ + offset; }
    // The bytes of the growing block in use.
    std::size_t GrowingUsed() const { return growingUsed_; }
    // The text at Offset of the growing block, until it grows again.
    TSpellText GrowingText(std::uint32_t offset) const { return TSpellText(growing_ + offset); }
    // Puts Bytes in place of all the growing block held, at offset 0, in
    // fresh memory with the room it had.
    void ReplaceGrowing(std::string_view bytes);
    // Gives the growing block back, texts and all.
    void FreeGrowing();
    // Grows texts in Region, Capacity bytes of another store's growing
    // block, in place of a block of its own: for a part of a file read
    // apart whose texts are to stand where its bytes stood. Growing past
    // Capacity throws std::length_error.
    void GrowInto(char* region, std::size_t capacity);
    // Room for about Bytes in the growing block before it has to grow.
    void ExpectGrowing(std::size_t bytes);
    // Gives up the unused end of the growing block, which then holds still
    // among the others; gives where its offsets count from.
    char* Settle();

private:
    // The bytes that bring the end of the growing block to an even address:
    // 0 or 1, the same wherever the block moves, as it moves in steps of 16.
    std::size_t GrowingPad() const {
        return (reinterpret_cast<std::uintptr_t>(growing_) + growingUsed_) & 1;
    }

    struct TBlock {
        TBlock* Previous;
    };
    void AddBlock(std::size_t atLeast);
    void Grow(std::size_t atLeast);
    void Push(TBlock* block);

    TBlock* blocks_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    std::size_t made_ = 0;  // bytes in all blocks
    TBlock* growingBlock_ = nullptr;
    char* growing_ = nullptr;  // just after its header
    std::size_t growingUsed_ = 0;
    std::size_t growingCapacity_ = 0;
    bool growsInRegion_ = false;  // the growing block is another store's
};
