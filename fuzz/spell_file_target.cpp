#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/round_trip.h"
#include "fuzz/targets.h"
#include "spells/csv_field.h"
#include "spells/spell_file.h"

namespace {

constexpr int MaxFieldNumber = 8;
constexpr std::size_t LinesCompared = 4;

// The fast splitter against the plain one, on a few lines of the file and
// on every start of quoted text within them.
void CheckFields(const std::vector<std::string>& Lines) {
    for (std::size_t I = 0; I < Lines.size() && I < LinesCompared; ++I) {
        const std::string_view Line = Lines[I];
        for (int N = 0; N <= MaxFieldNumber; ++N)
            Require(CsvField(Line, N) == ReferenceCsvField(Line, N),
                    "CsvField differs from the reference");
        for (std::size_t Quote = Line.find('"'); Quote != std::string_view::npos;
             Quote = Line.find('"', Quote + 1)) {
            const std::string_view After = Line.substr(Quote + 1);
            Require(QuotedLength(After) == ReferenceQuotedLength(After),
                    "QuotedLength differs from the reference");
        }
    }
}

// The loader skips a UTF-8 byte-order mark at the very start of a file; the
// plain reader knows nothing of one, so it reads what follows the mark.
std::string_view AfterByteOrderMark(std::string_view Bytes) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return Bytes.starts_with(Mark) ? Bytes.substr(Mark.size()) : Bytes;
}

}  // namespace

void FuzzSpellFile(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::string& Path = ScratchPath("input.dat");
    WriteScratch(Path, Bytes);
    const std::unique_ptr<TSpellList> List = LoadSpellFile(Path);
    Require(List != nullptr, "a readable file gave no list");
    Require(
        List->CasterLevel == 0 && List->Intelligence == 0 && List->Specialty == 0 && !List->Shared,
        "a loaded list carries caster values");
    CheckListInvariants(*List);
    const std::string_view Text = AfterByteOrderMark(Bytes);
    Require(Snapshot(*List) == ReferenceLoad(Text),
            "LoadSpellFile differs from the reference reading");
    CheckFields(ReferenceLines(Text));
    CheckExportRoundTrip(*List);
}
