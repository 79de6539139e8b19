#include "spells/school_table.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>

namespace {

// The texts in chunks made as the table grows and never moved or freed, so
// that a reader needs no lock: only adding takes one.
constexpr unsigned kChunkBits = 8;
constexpr std::size_t kChunkTexts = std::size_t{1} << kChunkBits;
constexpr std::size_t kChunks = (kSharedSchools + kChunkTexts - 1) / kChunkTexts;

struct TChunk {
    std::array<std::atomic<const char*>, kChunkTexts> Texts{};
};

struct TSchoolTable {
    std::array<std::atomic<TChunk*>, kChunks> Chunks{};
    std::mutex Adding;
    // Every text added, by its bytes (which the table keeps), to its reference.
    std::unordered_map<std::string_view, std::uint16_t> Known;
    std::size_t Count = 0;
};

// Made once and never destroyed: spells of lists that outlive static
// destruction still read their schools.
TSchoolTable& Table() {
    static TSchoolTable* const kTable = new TSchoolTable;
    return *kTable;
}

const char* KeptCopy(std::string_view text) {
    char* copy = new char[text.size() + 1];
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace

const char* SharedSchoolText(std::uint16_t reference) {
    const TChunk* chunk = Table().Chunks[reference >> kChunkBits].load(std::memory_order_acquire);
    return chunk->Texts[reference & (kChunkTexts - 1)].load(std::memory_order_acquire);
}

std::uint16_t SharedSchool(std::string_view school) {
    TSchoolTable& table = Table();
    const std::lock_guard<std::mutex> lock(table.Adding);
    if (const auto known = table.Known.find(school); known != table.Known.end())
        return known->second;
    if (table.Count == kSharedSchools) return kSchoolInRecord;
    const auto reference = static_cast<std::uint16_t>(table.Count);
    std::atomic<TChunk*>& chunkAt = table.Chunks[reference >> kChunkBits];
    TChunk* chunk = chunkAt.load(std::memory_order_relaxed);
    if (chunk == nullptr) {
        chunk = new TChunk;
        chunkAt.store(chunk, std::memory_order_release);
    }
    const char* text = KeptCopy(school);
    try {
        table.Known.emplace(std::string_view(text, school.size()), reference);
    } catch (...) {
        delete[] text;
        throw;
    }
    chunk->Texts[reference & (kChunkTexts - 1)].store(text, std::memory_order_release);
    ++table.Count;
    return reference;
}
