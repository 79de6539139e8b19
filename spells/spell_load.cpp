#include "spells/spell_load.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "spells/large_memory.h"
#include "spells/parallel.h"

namespace {

static_assert(kMaxTextLength <= 255, "a name's size fits an entry's byte");

constexpr std::size_t kTypicalLine = 40;  // bytes of a file per spell, a guess that still grows

// A hash of a short text, read a word or two at a time and never past its
// ends: schools are a few letters, and one is hashed for every line.
std::uint64_t TextHash(std::string_view text) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (size >= 8) {
        std::memcpy(&first, bytes, 8);
        std::memcpy(&last, bytes + size - 8, 8);
        // The middle of a long text, a byte in eight.
        for (std::size_t at = 8; at + 8 < size; at += 8)
            first = (first ^ static_cast<unsigned char>(bytes[at])) * 0x100000001B3ULL;
    } else if (size >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, bytes, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        first = head;
        last = tail;
    } else if (size > 0) {
        first = static_cast<unsigned char>(bytes[0]) |
                static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size / 2])) << 8 |
                static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size - 1])) << 16;
    }
    const std::uint64_t value = (first + size) * 0x9E3779B97F4A7C15ULL ^
                                (last + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
    return value ^ (value >> 29);
}

// The spell of Entry, whose bytes stand in Base, and its level.
TSpellList::TBuiltSpell SpellOf(const TSortEntry& entry, char* base) {
    return {reinterpret_cast<PSpell>(base + entry.NameAt - TSpell::kHeadBytes), entry.Level};
}

}  // namespace

TSpellLoad::TEntries::~TEntries() { std::free(block_); }

std::size_t TSpellLoad::TEntries::BlockBytes(std::size_t count) {
    // Room for two entries a spell, the second for the sort to work in; the
    // nodes take less, and the block shrinks to them when it is given up.
    return TSpellList::BuildNodeAt(0) + 2 * count * sizeof(TEntry);
}

void TSpellLoad::TEntries::Reserve(std::size_t count) {
    // Node At lies no further into the block than entry At: built from the
    // first, a node overwrites only entries already taken, and its own.
    static_assert(TSpellList::BuildNodeBytes() <= sizeof(TEntry),
                  "an entry has the room of a node");
    if (count <= capacity_) return;
    void* grown = std::realloc(block_, BlockBytes(count));
    if (grown == nullptr) throw std::bad_alloc();
    block_ = grown;
    data_ = reinterpret_cast<TEntry*>(static_cast<char*>(grown) + TSpellList::BuildNodeAt(0));
    AdviseLargeBlock(data_ + 2 * capacity_, 2 * (count - capacity_) * sizeof(TEntry));
    capacity_ = count;
}

void* TSpellLoad::TEntries::Release() {
    void* block = block_;
    block_ = nullptr;
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    return block;
}

void TSpellLoad::TEntries::Truncate(std::size_t count) {
    if (count >= size_) return;
    size_ = count;
    ReleasePages(data_ + count, (2 * capacity_ - count) * sizeof(TEntry));
}

void TSpellLoad::Expect(std::size_t fileSize) {
    constexpr std::size_t mostExpected = std::size_t{1} << 30;
    const std::size_t bytes = std::min(fileSize, mostExpected);
    entries_.Reserve(bytes / kTypicalLine);
    // A name and a school are most of a line.
    texts_.ExpectGrowing(bytes * 3 / 4);
}

std::uint16_t TSpellLoad::SchoolReference(std::string_view school) {
    // Past half full and at its largest, the cache takes no more: a file
    // of many distinct schools asks the table for the rest.
    if (schoolsKept_ * 2 >= schools_.size()) return SharedSchool(school);
    const std::uint64_t hash = TextHash(school);
    const std::size_t mask = schools_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        TSchool& slot = schools_[at];
        if (slot.Reference == kFreeSlot) {
            const std::uint16_t reference = SharedSchool(school);
            // A school the table has no room for is the spell's own.
            if (reference == kSchoolInRecord) return reference;
            slot = {reference, static_cast<std::uint32_t>(school.size()), hash,
                    SharedSchoolText(reference)};
            ++schoolsKept_;
            if (schoolsKept_ * 2 >= schools_.size() && schools_.size() < kMostSchoolSlots)
                GrowSchools();
            return reference;
        }
        if (slot.Hash == hash && slot.Size == school.size() &&
            (school.empty() || std::memcmp(slot.Text, school.data(), school.size()) == 0))
            return static_cast<std::uint16_t>(slot.Reference);
    }
}

void TSpellLoad::GrowSchools() {
    std::vector<TSchool> grown(schools_.size() * 2, TSchool{kFreeSlot, 0, 0, nullptr});
    const std::size_t mask = grown.size() - 1;
    for (const TSchool& school : schools_) {
        if (school.Reference == kFreeSlot) continue;
        std::size_t at = school.Hash & mask;
        while (grown[at].Reference != kFreeSlot) at = (at + 1) & mask;
        grown[at] = school;
    }
    schools_.swap(grown);
}

void TSpellLoad::Add(const TSpellFieldViews& fields) {
    TTextStore& texts = texts_;
    const TSpellKey key = TSpellKey::Of(fields.Level, fields.Name);
    if (inOrder_ && entries_.size() != 0) {
        // Most master lists are kept sorted: while every spell follows the
        // one before, the texts compared are still in the cache, and the
        // load needs no sort at all.
        const TEntry& last = entries_.back();
        inOrder_ = last.Key < key ||
                   (last.Key == key && !key.NameEnds() &&
                    CompareBeyondKey({texts.GrowingText(last.NameAt).data(), last.NameSize},
                                     fields.Name) < 0);
    }
    // The spell is written whole here, in file order, while its bytes are
    // in the cache: the list is built without touching it again.
    const std::uint16_t school = SchoolReference(fields.School);
    const std::uint32_t nameAt = texts.AddGrowingRecord(TSpell::kHeadBytes, fields.Name);
    TSpell::FillAt(texts.GrowingBytes(nameAt - TSpell::kHeadBytes), fields.Level, fields.BookCode,
                   fields.Page, fields.Common, school);
    if (school == kSchoolInRecord) texts.AddGrowing(fields.School);
    entries_.Add({key, nameAt, static_cast<std::int8_t>(fields.Level), false, 0,
                  static_cast<std::uint8_t>(fields.Name.size())});
    if (!inOrder_ && entries_.size() >= nextDrop_) DropRepeats();
}

void TSpellLoad::DropRepeats() {
    const std::size_t read = entries_.size();
    const std::size_t count = KeepFirsts(1, true);
    // Again once as many lines as the spells kept have come, while it
    // pays; a file that repeats little is not sorted twice.
    const bool paid = count <= read - read / 8;
    droppedMany_ = droppedMany_ || paid;
    nextDrop_ = paid ? count + std::max(count, kFirstDrop) : SIZE_MAX;
}

std::size_t TSpellLoad::KeepFirsts(unsigned threads, bool keysAgain) {
    const char* const base = texts_.GrowingText(0).data();
    const std::size_t read = entries_.size();
    TEntry* const all = entries_.begin();
    const TEntry* sorted = all;
    if (bucketStarts_.empty()) {
        sorted = SortSpellEntries(all, entries_.end(), entries_.Spare(), base, threads);
    } else {
        SortBucketedEntries(all, bucketStarts_, entries_.Spare(), base, threads);
        std::vector<std::uint32_t>().swap(bucketStarts_);
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < read; ++at) {
        if (sorted[at].Repeat) continue;
        TEntry& entry = all[count++] = sorted[at];
        // The sort left deeper keys on names that tied at some depth.
        if (keysAgain)
            entry.Key = TSpellKey::Of(entry.Level, {base + entry.NameAt, entry.NameSize});
        entry.Tied = 0;
    }
    entries_.Truncate(count);
    if (count <= read - read / 8) MoveSpells();
    return count;
}

void TSpellLoad::MoveSpells() {
    // The spells kept in list order: offsets below any later line's, as
    // every kept spell came before it. Each is 2-byte aligned where the
    // bytes go, which is where they are or as aligned.
    std::string kept;
    const char* const base = texts_.GrowingText(0).data();
    const std::uintptr_t baseOdd = reinterpret_cast<std::uintptr_t>(base) & 1;
    for (TEntry& entry : entries_) {
        if (((kept.size() + baseOdd) & 1) != 0) kept.push_back('\0');
        const char* const name = base + entry.NameAt;
        kept.append(name - TSpell::kHeadBytes, TSpell::kHeadBytes);
        entry.NameAt = static_cast<std::uint32_t>(kept.size());
        kept.append(name, entry.NameSize).push_back('\0');
        // A school kept in the spell follows its name.
        if (reinterpret_cast<const TSpell*>(name - TSpell::kHeadBytes)->School.Reference() ==
            kSchoolInRecord)
            kept.append(TSpellText(name + entry.NameSize + 1).view()).push_back('\0');
    }
    texts_.ReplaceGrowing(kept);
}

bool TSpellLoad::Precedes(const TSpellLoad& next) {
    if (entries_.size() == 0 || next.entries_.size() == 0) return true;
    const TEntry& last = entries_.back();
    const TEntry& first = *const_cast<TSpellLoad&>(next).entries_.begin();
    if (last.Key < first.Key) return true;
    return last.Key == first.Key && !first.Key.NameEnds() &&
           CompareBeyondKey({texts_.GrowingText(last.NameAt).data(), last.NameSize},
                            {next.texts_.GrowingText(first.NameAt).data(), first.NameSize}) < 0;
}

void TSpellLoad::TakeParts(const std::vector<TSpellLoad*>& parts,
                           const std::vector<std::uint32_t>& textsAt, unsigned threads) {
    std::size_t entries = 0;
    TSpellLoad* before = nullptr;  // the last part that has spells
    for (TSpellLoad* each : parts) {
        TSpellLoad& part = *each;
        inOrder_ = inOrder_ && part.inOrder_ && (before == nullptr || before->Precedes(part));
        if (part.entries_.size() != 0) before = &part;
        entries += part.entries_.size();
    }
    if (inOrder_) {
        // No sort: the nodes are built from the parts' entries where they are.
        orderedParts_ = parts;
        orderedTextsAt_ = textsAt;
        return;
    }
    // The parts' entries go straight into the sort's first buckets, every
    // part on a thread of its own: the sort then starts from the buckets,
    // and the spare room beside the entries is hardly touched.
    entries_.Reserve(entries);
    entries_.AddRoom(entries);
    std::vector<std::span<const TSortEntry>> ofParts;
    for (TSpellLoad* part : parts)
        ofParts.emplace_back(part->entries_.begin(), part->entries_.end());
    std::vector<std::vector<std::uint32_t>> fill = PlacesInBuckets(ofParts, bucketStarts_, threads);
    RunInParallel(parts.size(), threads, [&](std::size_t at) {
        TSpellLoad& part = *parts[at];
        std::vector<std::uint32_t>& next = fill[at];
        TEntry* const to = entries_.begin();
        for (const TEntry& entry : part.entries_) {
            TEntry& moved = to[next[SortBucketOf(entry)]++] = entry;
            moved.NameAt += textsAt[at];
        }
        part.entries_.Truncate(0);
    });
}

void TSpellLoad::FinishFromParts(unsigned threads) {
    char* const base = texts_.Settle();
    std::vector<std::size_t> starts{0};
    for (const TSpellLoad* part : orderedParts_)
        starts.push_back(starts.back() + part->entries_.size());
    if (starts.back() == 0) return;
    void* const block = std::malloc(TSpellList::BuildBlockBytes(starts.back()));
    if (block == nullptr) throw std::bad_alloc();
    AdviseLargeBlock(block, TSpellList::BuildBlockBytes(starts.back()));
    list_->BuildInBlockInParts(
        block, starts,
        [this](std::size_t part, std::size_t at) {
            TEntry entry = orderedParts_[part]->entries_.begin()[at];
            entry.NameAt += orderedTextsAt_[part];
            return entry;
        },
        [base](const TEntry& entry) { return SpellOf(entry, base); }, threads);
    for (TSpellLoad* part : orderedParts_) part->entries_.Truncate(0);
}

void TSpellLoad::Finish(unsigned threads) {
    if (!orderedParts_.empty()) {
        FinishFromParts(threads);
        return;
    }
    // The spells kept, in list order, at the front.
    const std::size_t kept = inOrder_ ? entries_.size() : KeepFirsts(threads, false);
    char* const base = texts_.Settle();
    void* const block = entries_.Release();
    if (kept == 0) {
        std::free(block);
        return;
    }
    const auto* const entries =
        reinterpret_cast<const TEntry*>(static_cast<char*>(block) + TSpellList::BuildNodeAt(0));
    list_->BuildInBlock(
        block, kept, [entries](std::size_t at) { return entries[at]; },
        [base](const TEntry& entry) { return SpellOf(entry, base); });
}
