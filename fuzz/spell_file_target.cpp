#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/round_trip.h"
#include "fuzz/targets.h"
#include "spells/csv_field.h"
#include "spells/spell_file.h"

namespace {

constexpr int kMaxFieldNumber = 8;
constexpr std::size_t kLinesCompared = 4;

// The fast splitter against the plain one, on a few lines of the file and
// on every start of quoted text within them.
void CheckFields(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < kLinesCompared; ++i) {
        const std::string_view line = lines[i];
        for (int n = 0; n <= kMaxFieldNumber; ++n)
            Require(CsvField(line, n) == ReferenceCsvField(line, n),
                    "CsvField differs from the reference");
        for (std::size_t quote = line.find('"'); quote != std::string_view::npos;
             quote = line.find('"', quote + 1)) {
            const std::string_view after = line.substr(quote + 1);
            Require(QuotedLength(after) == ReferenceQuotedLength(after),
                    "QuotedLength differs from the reference");
        }
    }
}

// The loader skips a UTF-8 byte-order mark at the very start of a file; the
// plain reader knows nothing of one, so it reads what follows the mark.
std::string_view AfterByteOrderMark(std::string_view bytes) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
}

}  // namespace

void FuzzSpellFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = ScratchPath("input.dat");
    WriteScratch(path, bytes);
    const std::unique_ptr<TSpellList> list = LoadSpellFile(path);
    Require(list != nullptr, "a readable file gave no list");
    Require(
        list->CasterLevel == 0 && list->Intelligence == 0 && list->Specialty == 0 && !list->Shared,
        "a loaded list carries caster values");
    CheckListInvariants(*list);
    const std::string_view text = AfterByteOrderMark(bytes);
    Require(Snapshot(*list) == ReferenceLoad(text),
            "LoadSpellFile differs from the reference reading");
    CheckFields(ReferenceLines(text));
    CheckExportRoundTrip(*list);
}
