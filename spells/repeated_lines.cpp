#include "spells/repeated_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "spells/large_memory.h"
#include "spells/parallel.h"
#include "spells/spell_line.h"
#include "spells/spell_list.h"

namespace {

constexpr std::size_t kTypicalLine = 40;  // bytes of a file per spell, a guess that still grows
constexpr std::size_t kMostNameBytes = UINT32_MAX - 64;  // offsets of the names are 32 bits
constexpr std::uint32_t kKeyBytesBefore = TSpellKey::kNameBytes;
// A line's number is kept just before the part of its name kept.
constexpr std::uint32_t kLineBytes = sizeof(std::uint32_t);

// The number of the line of Entry, whose name lies in Names.
std::uint32_t LineAt(const char* names, const TSortEntry& entry) {
    std::uint32_t line;
    std::memcpy(&line, names + entry.NameAt + kKeyBytesBefore - kLineBytes, kLineBytes);
    return line;
}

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
        nameBytes_ + kLineBytes + name.size() + 1 > kMostNameBytes || repetitive_)
        return false;
    if (probe_ != nullptr) {
        if (probe_->Earlier(level, name, line) != 0) ++probeRepeats_;
        if (++probed_ == kProbeLines) {
            probe_.reset();
            repetitive_ = probeRepeats_ >= kProbeLines / 8;
            if (repetitive_) return false;
        }
    }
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
    const std::uint32_t roomAt = names_.AddGrowingRoom(kLineBytes + beyondKey.size() + 1);
    const auto number = static_cast<std::uint32_t>(line);
    char* const room = names_.GrowingBytes(roomAt);
    std::memcpy(room, &number, kLineBytes);
    TSpellText::Store(room + kLineBytes, beyondKey);
    nameBytes_ += kLineBytes + beyondKey.size() + 1;
    entries_[size_] = SortEntryOf(level, name, roomAt + kLineBytes - kKeyBytesBefore);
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

void TRepeatedLines::ShareNames(const std::vector<TRepeatedLines*>& parts,
                                const std::vector<std::size_t>& partBytes) {
    // A part keeps no more than its lines' bytes and a quarter (the number
    // of a line of four bytes and a name of one), and the room for a key
    // before its first.
    const auto roomOf = [](std::size_t bytes) { return bytes + bytes / 4 + 2 * kKeyBytesBefore; };
    std::size_t total = 0;
    for (const std::size_t bytes : partBytes) total += roomOf(bytes);
    // Offsets are 32 bits: a larger file's parts keep blocks of their own.
    if (total > kMostNameBytes) return;
    const std::uint32_t begin = names_.AddGrowingRoom(total);
    for (std::size_t at = 0, offset = begin; at < parts.size(); ++at) {
        sharedNamesAt_.push_back(static_cast<std::uint32_t>(offset));
        parts[at]->names_.GrowInto(names_.GrowingBytes(sharedNamesAt_.back()),
                                   roomOf(partBytes[at]));
        offset += roomOf(partBytes[at]);
    }
    nameBytes_ = total;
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
        if (sharedNamesAt_.empty()) {
            // Each part's names with the room for a key before them, as they are.
            const std::size_t bytes = part->names_.GrowingUsed();
            namesAt.push_back(names_.AddGrowingRoom(bytes));
            nameBytes_ += bytes;
        }
        entries += part->size_;
    }
    const bool namesInPlace = !sharedNamesAt_.empty();
    if (namesInPlace) namesAt = sharedNamesAt_;
    Reserve(entries);
    size_ = entries;
    // Out of order, the parts' entries go straight into the sort's first
    // buckets, every part on a thread of its own, as the loader puts them.
    std::vector<std::vector<std::uint32_t>> fill;
    if (!inOrder_) {
        std::vector<std::span<const TSortEntry>> ofParts;
        for (const TRepeatedLines* part : parts) ofParts.emplace_back(part->entries_, part->size_);
        fill = PlacesInBuckets(ofParts, bucketStarts_, threads);
    }
    std::vector<std::size_t> entriesAt;
    for (std::size_t at = 0, partsBefore = 0; at < parts.size(); partsBefore += parts[at++]->size_)
        entriesAt.push_back(partsBefore);
    RunInParallel(parts.size(), threads, [&](std::size_t at) {
        TRepeatedLines& part = *parts[at];
        const std::size_t bytes = part.names_.GrowingUsed();
        if (bytes != 0 && !namesInPlace)
            std::memcpy(names_.GrowingBytes(namesAt[at]), part.names_.GrowingText(0).data(), bytes);
        for (std::size_t each = 0; each < part.size_; ++each) {
            TSortEntry& to = inOrder_ ? entries_[entriesAt[at] + each]
                                      : entries_[fill[at][SortBucketOf(part.entries_[each])]++];
            to = part.entries_[each];
            to.NameAt += namesAt[at];
            // The part counted its lines from 1.
            char* const line = names_.GrowingBytes(to.NameAt + kKeyBytesBefore - kLineBytes);
            std::uint32_t number;
            std::memcpy(&number, line, kLineBytes);
            number += static_cast<std::uint32_t>(linesBefore[at]);
            std::memcpy(line, &number, kLineBytes);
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
    const TSortEntry* sorted = entries_;
    if (bucketStarts_.empty())
        sorted = SortSpellEntries(entries_, entries_ + size_, entries_ + capacity_, names, threads);
    else
        SortBucketedEntries(entries_, bucketStarts_, entries_ + capacity_, names, threads);
    // In list order the first line of each spell comes before its repeats;
    // only a spell that repeats has its lines read.
    const TSortEntry* first = sorted;
    for (std::size_t at = 0; at < size_; ++at) {
        if (!sorted[at].Repeat)
            first = sorted + at;
        else
            repeats.push_back({LineAt(names, sorted[at]), LineAt(names, *first)});
    }
    std::sort(repeats.begin(), repeats.end(),
              [](const TRepeat& a, const TRepeat& b) { return a.Line < b.Line; });
    return repeats;
}

bool FirstLinesRepetitive(const TSpellFileSource& file) {
    if (!file.Rewind()) return false;
    TRepeatedLines probe;
    {
        TLineReader lines = file.Lines();
        TSpellLineReader reader;
        TSpellFieldViews fields;
        std::string_view line;
        // Twice the lines probed: lines without a spell count for nothing.
        for (long number = 1; number <= 2 * TRepeatedLines::kProbeLines && !lines.AtEnd();
             ++number) {
            if (!lines.NextLine(line)) break;
            if (reader.Read(line, fields) && !probe.Add(fields.Level, fields.Name, number)) break;
        }
    }
    return file.Rewind() && probe.Repetitive();
}
