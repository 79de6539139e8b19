#include "spells/repeated_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "spells/large_memory.h"
#include "spells/parallel.h"
#include "spells/spell_list.h"

namespace {

constexpr std::size_t kTypicalLine = 40;  // bytes of a file per spell, a guess that still grows
constexpr std::size_t kMostNameBytes = UINT32_MAX - 64;  // offsets of the names are 32 bits
constexpr std::uint32_t kKeyBytesBefore = TSpellKey::kNameBytes;

}  // namespace

TRepeatedLines::~TRepeatedLines() { std::free(entries_); }

void TRepeatedLines::Reserve(std::size_t count) {
    if (count <= capacity_) return;
    // Twice the room: the sort's second copy; pages never touched cost
    // nothing, so a sorted file never uses it.
    void* grown = std::realloc(entries_, 2 * count * sizeof(TSortEntry));
    if (grown == nullptr) throw std::bad_alloc();
    entries_ = static_cast<TSortEntry*>(grown);
    AdviseLargeBlock(entries_ + capacity_, (2 * count - capacity_) * sizeof(TSortEntry));
    capacity_ = count;
}

void TRepeatedLines::Expect(std::size_t fileSize) {
    constexpr std::size_t mostExpected = std::size_t{1} << 30;
    const std::size_t bytes = std::min(fileSize, mostExpected);
    Reserve(bytes / kTypicalLine);
    names_.ExpectGrowing(bytes / 2);
}

bool TRepeatedLines::Add(int level, std::string_view name, long line) {
    if (line <= 0 || line > static_cast<long>(UINT32_MAX) ||
        nameBytes_ + name.size() + 1 > kMostNameBytes)
        return false;
    if (nameBytes_ == 0) {
        // Room for the key's bytes before the first name kept.
        names_.AddGrowing(std::string(kKeyBytesBefore - 1, ' '));
        nameBytes_ = kKeyBytesBefore;
    }
    if (size_ == capacity_) Reserve(capacity_ + capacity_ / 2 + 1024);
    // The sort reads a name only beyond its key, so only that part is
    // kept, at an offset that counts as if the key's bytes stood before
    // it; the zero after it keeps the offsets of equal short names apart,
    // in file order.
    const std::string_view beyondKey = name.substr(std::min(name.size(), TSpellKey::kNameBytes));
    const std::uint32_t keptAt = names_.AddGrowing(beyondKey);
    nameBytes_ += beyondKey.size() + 1;
    entries_[size_] =
        SortEntryOf(level, name, keptAt - kKeyBytesBefore, static_cast<std::uint32_t>(line));
    // Most master lists are kept sorted: while each spell follows the one
    // before, none can repeat an earlier one.
    if (inOrder_ && size_ != 0) inOrder_ = After(entries_[size_ - 1], *this, entries_[size_]);
    ++size_;
    return true;
}

bool TRepeatedLines::After(const TSortEntry& a, const TRepeatedLines& ofA,
                           const TSortEntry& b) const {
    if (a.Key < b.Key) return true;
    if (!(a.Key == b.Key) || b.Key.NameEnds()) return false;
    // Equal keys that do not end their names: both names are longer than
    // the key, and the rest of each is kept.
    const auto beyond = [](const TRepeatedLines& of, const TSortEntry& entry) {
        return std::string_view(of.names_.GrowingText(entry.NameAt + kKeyBytesBefore).data(),
                                entry.NameSize - TSpellKey::kNameBytes);
    };
    return CompareSpellNames(beyond(ofA, a), beyond(*this, b)) < 0;
}

void TRepeatedLines::TakeParts(const std::vector<TRepeatedLines*>& parts,
                               const std::vector<long>& linesBefore, unsigned threads) {
    std::size_t entries = 0;
    std::vector<std::uint32_t> namesAt;
    const TRepeatedLines* before = nullptr;  // the last part that has spells
    for (TRepeatedLines* part : parts) {
        inOrder_ = inOrder_ && part->inOrder_ &&
                   (before == nullptr || part->size_ == 0 ||
                    part->After(before->entries_[before->size_ - 1], *before, part->entries_[0]));
        if (part->size_ != 0) before = part;
        // Each part's names with the room for a key before them, as they are.
        const std::size_t bytes = part->names_.GrowingUsed();
        namesAt.push_back(names_.AddGrowingRoom(bytes));
        nameBytes_ += bytes;
        entries += part->size_;
    }
    Reserve(entries);
    std::vector<std::size_t> entriesAt;
    for (const TRepeatedLines* part : parts) {
        entriesAt.push_back(size_);
        size_ += part->size_;
    }
    RunInParallel(parts.size(), threads, [&](std::size_t at) {
        TRepeatedLines& part = *parts[at];
        const std::size_t bytes = part.names_.GrowingUsed();
        if (bytes != 0)
            std::memcpy(names_.GrowingBytes(namesAt[at]), part.names_.GrowingText(0).data(), bytes);
        TSortEntry* to = entries_ + entriesAt[at];
        for (std::size_t each = 0; each < part.size_; ++each) {
            to[each] = part.entries_[each];
            to[each].NameAt += namesAt[at];
            to[each].Tag += static_cast<std::uint32_t>(linesBefore[at]);
        }
        part.names_.FreeGrowing();
        std::free(part.entries_);
        part.entries_ = nullptr;
        part.size_ = part.capacity_ = 0;
    });
}

std::vector<TRepeatedLines::TRepeat> TRepeatedLines::Find(unsigned threads) {
    const char* const names = names_.Settle();
    std::vector<TRepeat> repeats;
    if (size_ == 0 || inOrder_) return repeats;
    const TSortEntry* const sorted =
        SortSpellEntries(entries_, entries_ + size_, entries_ + capacity_, names, threads);
    // In list order the first line of each spell comes before its repeats.
    std::uint32_t first = 0;
    for (std::size_t at = 0; at < size_; ++at) {
        if (!sorted[at].Repeat)
            first = sorted[at].Tag;
        else
            repeats.push_back({sorted[at].Tag, first});
    }
    std::sort(repeats.begin(), repeats.end(),
              [](const TRepeat& a, const TRepeat& b) { return a.Line < b.Line; });
    return repeats;
}
