#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "spells/spell.h"

// The texts of one spell list, kept in large blocks that never move: a
// text is one copy, and the whole store goes with one call per block.
// Nothing is given back before the store goes.
class TTextStore {
public:
    TTextStore() = default;
    ~TTextStore();
    TTextStore(const TTextStore&) = delete;
    TTextStore& operator=(const TTextStore&) = delete;

    // A stored copy of Text (at most 255 bytes, no zero byte).
    TSpellText Add(std::string_view Text) {
        const std::size_t Bytes = TSpellText::StoredSize(Text);
        if (static_cast<std::size_t>(End_ - At_) < Bytes) AddBlock(Bytes);
        const TSpellText Stored = TSpellText::Store(At_, Text);
        At_ += Bytes;
        return Stored;
    }

    // A block that grows (and may move) while a file is read: its texts are
    // known by their offsets until Settle fixes the block in place. One at
    // a time; Add is not to be used meanwhile.
    std::uint32_t AddGrowing(std::string_view Text) {
        const std::size_t Bytes = TSpellText::StoredSize(Text);
        if (GrowingCapacity_ - GrowingUsed_ < Bytes) Grow(Bytes);
        const auto Offset = static_cast<std::uint32_t>(GrowingUsed_);
        TSpellText::Store(Growing_ + GrowingUsed_, Text);
        GrowingUsed_ += Bytes;
        return Offset;
    }
    // The text at Offset of the growing block, until it grows again.
    TSpellText GrowingText(std::uint32_t Offset) const { return TSpellText(Growing_ + Offset); }
    // Room for about Bytes in the growing block before it has to grow.
    void ExpectGrowing(std::size_t Bytes);
    // Gives up the unused end of the growing block, which then holds still
    // among the others; gives where its offsets count from.
    const char* Settle();
    // The text at Offset of the settled block Base.
    static TSpellText At(const char* Base, std::uint32_t Offset) {
        return TSpellText(Base + Offset);
    }

private:
    struct TBlock {
        TBlock* Previous;
    };
    void AddBlock(std::size_t AtLeast);
    void Grow(std::size_t AtLeast);
    void Push(TBlock* Block);

    TBlock* Blocks_ = nullptr;
    char* At_ = nullptr;
    char* End_ = nullptr;
    std::size_t Made_ = 0;  // bytes in all blocks
    TBlock* GrowingBlock_ = nullptr;
    char* Growing_ = nullptr;  // just after its header
    std::size_t GrowingUsed_ = 0;
    std::size_t GrowingCapacity_ = 0;
};
