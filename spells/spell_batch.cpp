#include "spells/spell_batch.h"

#include <algorithm>

namespace {

// Big-endian, so that comparing prefixes compares the bytes in order; the
// zero padding sorts a shorter name first, as its terminator does.
std::uint64_t FoldedPrefix(std::string_view Name)
{
    std::uint64_t Prefix = 0;
    for (std::size_t I = 0; I < 8; ++I) {
        auto Byte = static_cast<unsigned char>(I < Name.size() ? Name[I] : 0);
        if (Byte >= 'a' && Byte <= 'z')
            Byte = static_cast<unsigned char>(Byte - ('a' - 'A'));
        Prefix = Prefix << 8 | Byte;
    }
    return Prefix;
}

}  // namespace

void TSpellBatch::Reserve(std::size_t FileSize)
{
    // Texts are never longer than the file; lines of spells are rarely
    // shorter than 32 bytes, and both still grow past a guess too small.
    constexpr std::size_t TypicalLine = 32;
    constexpr std::size_t MostReserved = std::size_t{1} << 28;
    const std::size_t Expected = std::min(FileSize, MostReserved);
    Texts.reserve(Expected);
    Entries.reserve(Expected / TypicalLine);
}

void TSpellBatch::Add(const TSpellFields& Fields)
{
    const std::string_view Name = std::string_view(Fields.Name).substr(0, MaxTextLength);
    const std::string_view School = std::string_view(Fields.School).substr(0, MaxTextLength);
    Entries.push_back({Fields.Level, Fields.Page, Fields.BookCode, Fields.Common,
                       static_cast<std::uint8_t>(Name.size()), static_cast<std::uint8_t>(School.size()),
                       FoldedPrefix(Name), Texts.size()});
    Texts += Name;
    Texts += School;
}

std::string_view TSpellBatch::NameOf(const TEntry& Entry) const
{
    return std::string_view(Texts).substr(Entry.TextAt, Entry.NameSize);
}

std::string_view TSpellBatch::SchoolOf(const TEntry& Entry) const
{
    return std::string_view(Texts).substr(Entry.TextAt + Entry.NameSize, Entry.SchoolSize);
}

bool TSpellBatch::Before(const TEntry& A, const TEntry& B) const
{
    if (A.Level != B.Level)
        return A.Level < B.Level;
    if (A.Prefix != B.Prefix)
        return A.Prefix < B.Prefix;
    const int Names = CompareSpellNames(NameOf(A), NameOf(B));
    if (Names != 0)
        return Names < 0;
    return A.TextAt < B.TextAt;  // texts are appended in file order: the earlier line first
}

void TSpellBatch::InsertInto(TSpellList& List)
{
    const auto Order = [this](const TEntry& A, const TEntry& B) { return Before(A, B); };
    if (!std::is_sorted(Entries.begin(), Entries.end(), Order))
        std::sort(Entries.begin(), Entries.end(), Order);
    constexpr std::size_t Ahead = 8;
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        // A shuffled file leaves the texts scattered: fetch them early.
        if (I + Ahead < Entries.size())
            __builtin_prefetch(Texts.data() + Entries[I + Ahead].TextAt);
        const TEntry& Entry = Entries[I];
        auto Spell = std::make_unique<TSpell>(Entry.Level, std::string(NameOf(Entry)), Entry.BookCode, Entry.Page,
                                              Entry.Common, std::string(SchoolOf(Entry)));
        if (List.InsertSpell(Spell.get()))
            Spell.release();
    }
    Entries.clear();
    Texts.clear();
}
