/*
 * Exports a list to a scratch file, checks the bytes, then loads them and compares the spells with
 * a snapshot taken before the export. That snapshot leaves Cursor null, and the export must leave
 * it so too.
 */
#include "fuzz/round_trip.h"

#include "fuzz/fuzz_support.h"
#include "spells/spell_file.h"

namespace {

// The exported lines without their CR LF; false when the bytes do not end
// every line with CR LF.
bool SplitExported(const std::string& bytes, std::vector<std::string_view>& lines) {
    // The views point into bytes, which must outlive lines.
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        if (end == std::string_view::npos) return false;
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
    return true;
}

}  // namespace

void CheckExportRoundTrip(TSpellList& list) {
    const std::vector<TReferenceSpell> before = Snapshot(list);
    const std::string& path = ScratchPath("export.dat");
    Require(ExportSpellFile(list, path).Ok(), "the export failed on a scratch file");
    Require(list.Cursor == nullptr, "the export left the cursor set");
    const std::string bytes = ReadScratch(path);
    std::vector<std::string_view> lines;
    Require(SplitExported(bytes, lines), "an exported line without CR LF");
    Require(static_cast<int>(lines.size()) == list.Count, "the export has not one line per spell");
    // The reader would cut a longer line, so a list that has one gets the checks above but no
    // reload.
    bool allShort = true;
    for (std::string_view line : lines) allShort = allShort && line.size() <= kMaxTextLength;
    if (!allShort) return;
    const std::unique_ptr<TSpellList> again = LoadSpellFile(path);
    Require(again != nullptr, "the exported file cannot be read");
    Require(Snapshot(*again) == before, "export and load changed the spells");
    // Written again, the same bytes.
    Require(ExportSpellFile(*again, path).Ok() && ReadScratch(path) == bytes,
            "a second export differs");
}
