#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "spells/spell_key.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"
#include "spells/spell_sort.h"

// The spells of a file, gathered line by line and then put into an empty
// list in list order at once: each spell written once, whole, as its line
// is read (into the list's text store, in file order), one sort by a 16-byte
// key (none for a file in order), the nodes in one block in list order. Of
// spells that compare equal the first added wins.
class TSpellLoad {
public:
    // Into List, which must be empty and stay so until Finish.
    explicit TSpellLoad(TSpellList& list) : list_(&list), texts_(list.Texts()) {}
    // One part of a file, its texts into Texts, for a load that takes the
    // parts in (TakeParts); it has no Finish of its own. Its spells' bytes
    // grow into Texts. A part looks for repeats early, so that a file that
    // repeats itself much is known before the parts hold much.
    explicit TSpellLoad(TTextStore& texts) : texts_(texts), nextDrop_(kFirstDropInPart) {}

    // Room for the spells of a file of FileSize bytes.
    void Expect(std::size_t fileSize);
    void Add(const TSpellFieldViews& fields);
    // The spells of Parts, the parts of a file in file order, as if added
    // here one by one: their entries move here (on up to Threads threads)
    // and they are left empty. Their spells' bytes are in this load's texts
    // already, those of part N from offset TextsAt[N] on (see
    // TTextStore::GrowInto). For a load to which nothing was added.
    void TakeParts(const std::vector<TSpellLoad*>& parts, const std::vector<std::uint32_t>& textsAt,
                   unsigned threads);
    // Whether the repeats dropped so far were many: the file repeats a few
    // spells many times.
    bool DroppedMany() const { return droppedMany_; }
    // Builds the list; a shuffled file is sorted on up to Threads threads.
    void Finish(unsigned threads = 1);

private:
    // Its NameAt is where the spell's name stands in the texts, the spell's
    // other fields just before it.
    using TEntry = TSortEntry;
    std::uint16_t SchoolReference(std::string_view school);
    // The cache of SchoolReference twice as large, its schools kept.
    void GrowSchools();
    // Drops the repeats read so far, entries and spells' bytes: a file that
    // repeats a few spells many times then costs what those spells need.
    // Keeps the rest in list order, their bytes in a fresh block.
    void DropRepeats();
    // Sorts the entries (on up to Threads threads) and keeps the first of
    // each spell at the front in list order, with its key again when
    // KeysAgain; moves the spells' bytes kept to a fresh block when that
    // frees much. Gives how many are kept.
    std::size_t KeepFirsts(unsigned threads, bool keysAgain);
    // The bytes of the entries' spells to a fresh block, in entry order.
    void MoveSpells();

    // The entries, in the block that becomes the list's nodes: the room
    // of two entries (48 bytes) for each entry (24), so that the sort has
    // room for a second copy of them all beside the first; the nodes (24
    // bytes each) are then built over the entries, from the first to the
    // last, in memory that is already the process's, and the block shrinks
    // to them. The spells need no other block but the list's text store.
    class TEntries {
    public:
        TEntries() = default;
        ~TEntries();
        TEntries(const TEntries&) = delete;
        TEntries& operator=(const TEntries&) = delete;
        // Room for Count entries (and their nodes).
        void Reserve(std::size_t count);
        void Add(const TEntry& entry) {
            if (size_ == capacity_) Reserve(capacity_ + capacity_ / 2 + 1024);
            data_[size_++] = entry;
        }
        // Room for size() more entries after the last.
        TEntry* Spare() { return data_ + size_; }
        // Count more entries at the end, to be written in place.
        void AddRoom(std::size_t count) {
            Reserve(size_ + count);
            size_ += count;
        }
        // Keeps the first Count entries and gives the memory of the rest
        // back to the system, keeping the room.
        void Truncate(std::size_t count);
        // Gives the block up, entries and all, to a list that builds its
        // nodes over them (TSpellList::BuildInBlock).
        void* Release();
        TEntry* begin() { return data_; }
        TEntry* end() { return data_ + size_; }
        const TEntry& back() const { return data_[size_ - 1]; }
        std::size_t size() const { return size_; }

    private:
        // A block with room for Count entries, and for their nodes.
        static std::size_t BlockBytes(std::size_t count);

        void* block_ = nullptr;
        TEntry* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    // Whether the spells of Next, a later part, all follow this part's.
    bool Precedes(const TSpellLoad& next);

    // Parts in list order already, built straight from their own entries.
    std::vector<TSpellLoad*> orderedParts_;
    std::vector<std::uint32_t> orderedTextsAt_;
    void FinishFromParts(unsigned threads);

    TSpellList* list_ = nullptr;  // nil for a part
    TTextStore& texts_;
    TEntries entries_;
    // Schools are few and repeat: the table's reference of each one met,
    // so that the table's lock is taken once per school, not per line.
    struct TSchool {
        std::uint32_t Reference;  // FreeSlot for a free slot
        std::uint32_t Size;
        std::uint64_t Hash;
        const char* Text;  // the table's, which never moves
    };
    static constexpr std::uint32_t kFreeSlot = UINT32_MAX;
    static constexpr std::size_t kMostSchoolSlots = std::size_t{1} << 13;
    std::vector<TSchool> schools_ = std::vector<TSchool>(1024, TSchool{kFreeSlot, 0, 0, nullptr});
    std::size_t schoolsKept_ = 0;
    // Where each of the sort's first buckets begins, when TakeParts put
    // the entries into them; empty otherwise.
    std::vector<std::uint32_t> bucketStarts_;
    // Every spell so far after the one before it, in list order, none equal.
    bool inOrder_ = true;
    bool droppedMany_ = false;
    // The number of entries at which DropRepeats runs next.
    std::size_t nextDrop_ = kFirstDrop;
    static constexpr std::size_t kFirstDrop = std::size_t{1} << 16;
    static constexpr std::size_t kFirstDropInPart = std::size_t{1} << 13;
};
