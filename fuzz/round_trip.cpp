#include "fuzz/round_trip.h"

#include "fuzz/fuzz_support.h"
#include "spells/spell_file.h"

namespace {

// The exported lines without their CR LF; false when the bytes do not end
// every line with CR LF.
bool SplitExported(const std::string& Bytes, std::vector<std::string_view>& Lines) {
    std::string_view Rest(Bytes);
    while (!Rest.empty()) {
        const std::size_t End = Rest.find("\r\n");
        if (End == std::string_view::npos) return false;
        Lines.push_back(Rest.substr(0, End));
        Rest.remove_prefix(End + 2);
    }
    return true;
}

}  // namespace

void CheckExportRoundTrip(TSpellList& List) {
    const std::vector<TReferenceSpell> Before = Snapshot(List);
    const std::string& Path = ScratchPath("export.dat");
    Require(ExportSpellFile(List, Path).Ok(), "the export failed on a scratch file");
    Require(List.Cursor == nullptr, "the export left the cursor set");
    const std::string Bytes = ReadScratch(Path);
    std::vector<std::string_view> Lines;
    Require(SplitExported(Bytes, Lines), "an exported line without CR LF");
    Require(static_cast<int>(Lines.size()) == List.Count, "the export has not one line per spell");
    bool Short = true;
    for (std::string_view Line : Lines) Short = Short && Line.size() <= MaxTextLength;
    if (!Short) return;
    const std::unique_ptr<TSpellList> Again = LoadSpellFile(Path);
    Require(Again != nullptr, "the exported file cannot be read");
    Require(Snapshot(*Again) == Before, "export and load changed the spells");
    // Written again, the same bytes.
    Require(ExportSpellFile(*Again, Path).Ok() && ReadScratch(Path) == Bytes,
            "a second export differs");
}
