/*
 * Reads a small option header and a spell file from the input, then runs the one loaded list
 * through each writer. A few spells are removed first and the list's invariants checked, because
 * the later checks take Count and LevelCount as the truth to measure the output by. The text
 * reports are checked by line count and against what printing puts in a file, the other formats by
 * their structure, and the export by a round trip. The list is shared by all these steps, so a
 * writer that changed it would disturb those after it.
 */
#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/round_trip.h"
#include "fuzz/targets.h"
#include "print/book_report.h"
#include "print/destination.h"
#include "print/report_format.h"
#include "print/scroll_report.h"
#include "spells/spell_file.h"
#include "text/markup_escape.h"
#include "text/utf8.h"

namespace {

// The header that comes before the spell file in an input.
struct TWriterOptions {
    // These defaults stand when the input is shorter than the header.
    std::int16_t CasterLevel = 1;
    std::int16_t Intelligence = 12;
    std::int16_t Specialty = 0;
    int Columns = 2;
    bool ShowReferences = true;
    int Removals = 0;  // spells taken out of the list before it is written
    std::uint8_t RemovalSeed = 0;
};
constexpr std::size_t kHeaderSize = 7;

// Mostly the values a window passes, sometimes any at all.
int ColumnsFrom(std::uint8_t byte) {
    // Bytes 248 to 255 pick one of these eight, so the table's size and that bound must change
    // together. Other bytes give -1 to 5: byte 250 gives 0 from the table, byte 10 gives 10 % 7 -
    // 1 = 2.
    static constexpr int kExtremes[] = {INT_MIN, -1000, 0, 45, 1000, 32768, INT_MAX - 1, INT_MAX};
    if (byte >= 248) return kExtremes[byte - 248];
    return byte % 7 - 1;
}

// Reads kHeaderSize bytes, which the caller must have made sure of.
TWriterOptions OptionsFrom(const std::uint8_t* data) {
    TWriterOptions options;
    options.CasterLevel = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]));
    options.Intelligence = static_cast<std::int16_t>(static_cast<std::int8_t>(data[1]));
    // The remainder keeps the sign, so the range is -11 to 11; a byte read as -13 gives -1.
    options.Specialty = static_cast<std::int16_t>(static_cast<std::int8_t>(data[2]) % 12);
    options.Columns = ColumnsFrom(data[3]);
    options.ShowReferences = (data[4] & 1) != 0;
    options.Removals = data[5] % 8;
    options.RemovalSeed = data[6];
    return options;
}

std::size_t CountOf(std::string_view text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Every line ends with CR LF, and no CR stands anywhere else.
void CheckLineEnds(std::string_view report) {
    Require(report.size() >= 2 && report.substr(report.size() - 2) == "\r\n",
            "a report not ending in CR LF");
    // With each CR tied to an LF, the callers can count lines by counting CRs.
    for (std::size_t at = report.find('\r'); at != std::string_view::npos;
         at = report.find('\r', at + 1))
        Require(at + 1 < report.size() && report[at + 1] == '\n',
                "a CR without its LF in a report");
}

void CheckBookReport(TSpellList& book, const TWriterOptions& options) {
    const std::vector<TReferenceSpell> before = Snapshot(book);
    const std::string report = FormatBookReport(book, options.Columns, options.ShowReferences);
    Require(Snapshot(book) == before, "the book report changed the book");
    CheckLineEnds(report);
    // Zero and negative columns are expected to print as one. The type is long long because count
    // + columns - 1 would overflow an int when columns is INT_MAX.
    const long long columns = std::max(options.Columns, 1);
    std::size_t lines = 2;
    for (int level = kMinSpellLevel; level <= kMaxSpellLevel; ++level) {
        const long long count = book.LevelCount[static_cast<std::size_t>(level)];
        // A level with spells takes two lines of its own and its rows, rounded up: 7 spells in 3
        // columns make (7 + 3 - 1) / 3 = 3 rows, so 5 lines. Empty levels take none.
        if (count > 0) lines += 2 + static_cast<std::size_t>((count + columns - 1) / columns);
    }
    Require(CountOf(report, '\r') == lines, "the book report has the wrong number of lines");
    // Formatting must depend on the arguments alone, with nothing carried over from the first
    // call.
    Require(FormatBookReport(book, options.Columns, options.ShowReferences) == report,
            "two book reports differ");

    const std::string& path = ScratchPath("book.txt");
    Require(PrintBook(book, path, options.Columns, options.ShowReferences).Ok(),
            "printing a book to a file failed");
    Require(ReadScratch(path) == report, "the printed book differs from its report");
}

void CheckScrollReport(TSpellList& scroll, const TWriterOptions& options) {
    const std::string report = FormatScrollReport(scroll, options.ShowReferences);
    CheckLineEnds(report);
    Require(CountOf(report, '\r') == static_cast<std::size_t>(scroll.Count) + 2,
            "a scroll report line count");
    // Each spell line starts with its level and its name, in list order.
    std::size_t at = report.find("\r\n\r\n") + 4;
    for (const TReferenceSpell& s : Snapshot(scroll)) {
        const std::string start = "   level " + std::to_string(s.Level) + ": " + s.Name;
        Require(report.compare(at, start.size(), start) == 0,
                "a scroll line does not name its spell");
        // Searches from behind the name to the end of this line, so at stands on the next spell.
        at = report.find("\r\n", at + start.size()) + 2;
    }
    Require(at == report.size(), "a scroll report goes on past its spells");

    // A printer port writes in place into the device it stands for.
    const std::string& port = ScratchPath("lpt2");
    // The file must exist with other contents, so that old bytes left in it would show in the
    // comparison below.
    WriteScratch(port, "old contents");
    // The number here must match the one in the "LPT2" printed to below.
    SetPrinterDevice(2, port);
    Require(PrintScroll(scroll, "LPT2", options.ShowReferences).Ok(),
            "printing a scroll to a port failed");
    Require(ReadScratch(port) == report, "the printed scroll differs from its report");
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const TUtf8Char ch = DecodeUtf8(text, at);
        // Returns before Length is used, so the step forward relies on valid characters alone.
        if (!ch.Valid) return false;
        at += static_cast<std::size_t>(ch.Length);
    }
    return true;
}

// Cell walls of a Markdown table row: the pipes no backslash escapes.
std::size_t UnescapedPipes(std::string_view line) {
    std::size_t pipes = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // Skipping the character after a backslash reads escapes in pairs: \| is no wall, but in
        // \\| the first backslash escapes the second and the pipe counts.
        if (line[at] == '\\')
            ++at;
        else if (line[at] == '|')
            ++pipes;
    }
    return pipes;
}

// Every document another program reads: UTF-8 only, every spell once, and
// no name able to break the table or the JSON around it.
void CheckDocuments(TSpellList& list, const TWriterOptions& options) {
    const TDocumentBook book{&list, TBookKind::Book, nullptr};
    const std::size_t count = static_cast<std::size_t>(list.Count);
    for (const TReportFormatInfo& info : ReportFormats()) {
        // Plain text has its own checks in CheckBookReport and CheckScrollReport.
        if (info.Format == TReportFormat::Text) continue;
        const std::string text =
            FormatBooks(info.Format, {&book, 1}, options.Columns, options.ShowReferences).Text;
        Require(IsWellFormedUtf8(text), "a document that is no UTF-8");
        if (info.Format == TReportFormat::Markdown) {
            // One wall more than there are cells: four columns have 5, three have 4.
            const std::size_t walls = options.ShowReferences ? 5 : 4;
            const std::string_view header = options.ShowReferences
                                                ? "| Spell | School | Reference | Common |"
                                                : "| Spell | School | Common |";
            std::size_t rows = 0;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t end = text.find('\n', at);
                const std::string_view line(text.data() + at, end - at);
                // Header rows are left out, so what is counted must be one row per spell. A raw
                // line break or pipe from a name would upset the row count or the walls.
                if (line.starts_with("| ") && line != header) {
                    Require(UnescapedPipes(line) == walls, "a Markdown row with a cell too many");
                    ++rows;
                }
                at = end + 1;
            }
            Require(rows == count, "a Markdown table row for each spell");
        } else if (info.Format == TReportFormat::Html) {
            std::size_t cards = 0;
            // The class name is left open, so a card with further classes after it is found as
            // well.
            for (std::size_t at = text.find("<div class=\"card"); at != std::string::npos;
                 at = text.find("<div class=\"card", at + 1))
                ++cards;
            Require(cards == count, "an HTML card for each spell");
        } else {
            // Malformed text makes parse throw, and nothing here catches it, so that ends the run
            // as well.
            const nlohmann::json parsed = nlohmann::json::parse(text);
            // The Json format keeps its entries under "spells"; the others handled here are an
            // array at the top.
            const nlohmann::json& spells =
                info.Format == TReportFormat::Json ? parsed.at("spells") : parsed;
            Require(spells.size() == count, "a JSON entry for each spell");
            std::size_t at = 0;
            for (const TSpell& spell : list.AllSpells()) {
                // Entries are paired with spells by position, so the document must keep list
                // order.
                const nlohmann::json& entry = spells.at(at++);
                if (info.Format == TReportFormat::CardDeck) {
                    // The deck's titles are HTML with "|" parting a line.
                    const std::string title = entry.at("title");
                    Require(title.find_first_of("<>|") == std::string::npos,
                            "a card title that is markup or parts a line");
                } else {
                    // A spell's name may hold bytes that are no UTF-8, so it is compared in the
                    // repaired form.
                    Require(entry.at("name") == WellFormedUtf8(spell.Name.view()),
                            "a JSON name differs from its spell's");
                }
            }
        }
    }
}

// Takes a few spells out the way Delete Spell does, so the writers also see
// lists that were changed after loading.
void RemoveSome(TSpellList& list, const TWriterOptions& options) {
    unsigned draw = options.RemovalSeed;
    for (int i = 0; i < options.Removals && list.Count > 0; ++i) {
        const int level = static_cast<int>(draw % kMaxSpellLevel) + 1;
        const int count = list.LevelCount[static_cast<std::size_t>(level)];
        // Advances before the test for an empty level, so the next pass draws anew instead of
        // trying the same level again. A pass that meets an empty level still counts as one of the
        // Removals.
        draw = draw * 1103515245u + 12345u;
        if (count == 0) continue;
        // SpellAt leaves Cursor on the spell it finds, and that is the one RemoveCurrent takes
        // out.
        if (list.SpellAt(level, static_cast<int>(draw % static_cast<unsigned>(count))) != nullptr)
            list.RemoveCurrent();
    }
}

}  // namespace

void FuzzWriters(const std::uint8_t* data, std::size_t size) {
    TWriterOptions options;
    // A shorter input is used whole as the spell file; one of exactly kHeaderSize bytes leaves an
    // empty file.
    if (size >= kHeaderSize) {
        options = OptionsFrom(data);
        data += kHeaderSize;
        size -= kHeaderSize;
    }
    const std::string& path = ScratchPath("writers.dat");
    WriteScratch(path, std::string_view(reinterpret_cast<const char*>(data), size));
    const std::unique_ptr<TSpellList> list = LoadSpellFile(path);
    Require(list != nullptr, "a readable file gave no list");
    // Set after loading, since a loaded list comes with these at 0, as FuzzSpellFile requires.
    list->CasterLevel = options.CasterLevel;
    list->Intelligence = options.Intelligence;
    list->Specialty = options.Specialty;
    RemoveSome(*list, options);
    CheckListInvariants(*list);
    CheckBookReport(*list, options);
    CheckScrollReport(*list, options);
    CheckDocuments(*list, options);
    CheckExportRoundTrip(*list);
}
