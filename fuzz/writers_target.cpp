#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/round_trip.h"
#include "fuzz/targets.h"
#include "print/book_report.h"
#include "print/destination.h"
#include "print/scroll_report.h"
#include "spells/spell_file.h"

namespace {

// The header that comes before the spell file in an input.
struct TWriterOptions {
    std::int16_t CasterLevel = 1;
    std::int16_t Intelligence = 12;
    std::int16_t Specialty = 0;
    int Columns = 2;
    bool ShowReferences = true;
    int Removals = 0;  // spells taken out of the list before it is written
    std::uint8_t RemovalSeed = 0;
};
constexpr std::size_t HeaderSize = 7;

// Mostly the values a window passes, sometimes any at all.
int ColumnsFrom(std::uint8_t Byte) {
    static constexpr int Extremes[] = {INT_MIN, -1000, 0, 45, 1000, 32768, INT_MAX - 1, INT_MAX};
    if (Byte >= 248) return Extremes[Byte - 248];
    return Byte % 7 - 1;
}

TWriterOptions OptionsFrom(const std::uint8_t* Data) {
    TWriterOptions Options;
    Options.CasterLevel = static_cast<std::int16_t>(static_cast<std::int8_t>(Data[0]));
    Options.Intelligence = static_cast<std::int16_t>(static_cast<std::int8_t>(Data[1]));
    Options.Specialty = static_cast<std::int16_t>(static_cast<std::int8_t>(Data[2]) % 12);
    Options.Columns = ColumnsFrom(Data[3]);
    Options.ShowReferences = (Data[4] & 1) != 0;
    Options.Removals = Data[5] % 8;
    Options.RemovalSeed = Data[6];
    return Options;
}

std::size_t CountOf(std::string_view Text, char C) {
    return static_cast<std::size_t>(std::count(Text.begin(), Text.end(), C));
}

// Every line ends with CR LF, and no CR stands anywhere else.
void CheckLineEnds(std::string_view Report) {
    Require(Report.size() >= 2 && Report.substr(Report.size() - 2) == "\r\n",
            "a report not ending in CR LF");
    for (std::size_t At = Report.find('\r'); At != std::string_view::npos;
         At = Report.find('\r', At + 1))
        Require(At + 1 < Report.size() && Report[At + 1] == '\n',
                "a CR without its LF in a report");
}

void CheckBookReport(TSpellList& Book, const TWriterOptions& Options) {
    const std::vector<TReferenceSpell> Before = Snapshot(Book);
    const std::string Report = FormatBookReport(Book, Options.Columns, Options.ShowReferences);
    Require(Snapshot(Book) == Before, "the book report changed the book");
    CheckLineEnds(Report);
    const long long Columns = std::max(Options.Columns, 1);
    std::size_t Lines = 2;
    for (int Level = MinSpellLevel; Level <= MaxSpellLevel; ++Level) {
        const long long Count = Book.LevelCount[static_cast<std::size_t>(Level)];
        if (Count > 0) Lines += 2 + static_cast<std::size_t>((Count + Columns - 1) / Columns);
    }
    Require(CountOf(Report, '\r') == Lines, "the book report has the wrong number of lines");
    Require(FormatBookReport(Book, Options.Columns, Options.ShowReferences) == Report,
            "two book reports differ");

    const std::string& Path = ScratchPath("book.txt");
    Require(PrintBook(Book, Path, Options.Columns, Options.ShowReferences).Ok(),
            "printing a book to a file failed");
    Require(ReadScratch(Path) == Report, "the printed book differs from its report");
}

void CheckScrollReport(TSpellList& Scroll, const TWriterOptions& Options) {
    const std::string Report = FormatScrollReport(Scroll, Options.ShowReferences);
    CheckLineEnds(Report);
    Require(CountOf(Report, '\r') == static_cast<std::size_t>(Scroll.Count) + 2,
            "a scroll report line count");
    // Each spell line starts with its level and its name, in list order.
    std::size_t At = Report.find("\r\n\r\n") + 4;
    for (const TReferenceSpell& S : Snapshot(Scroll)) {
        const std::string Start = "   level " + std::to_string(S.Level) + ": " + S.Name;
        Require(Report.compare(At, Start.size(), Start) == 0,
                "a scroll line does not name its spell");
        At = Report.find("\r\n", At + Start.size()) + 2;
    }
    Require(At == Report.size(), "a scroll report goes on past its spells");

    // A printer port writes in place into the device it stands for.
    const std::string& Port = ScratchPath("lpt2");
    WriteScratch(Port, "old contents");
    SetPrinterDevice(2, Port);
    Require(PrintScroll(Scroll, "LPT2", Options.ShowReferences).Ok(),
            "printing a scroll to a port failed");
    Require(ReadScratch(Port) == Report, "the printed scroll differs from its report");
}

// Takes a few spells out the way Delete Spell does, so the writers also see
// lists that were changed after loading.
void RemoveSome(TSpellList& List, const TWriterOptions& Options) {
    unsigned Draw = Options.RemovalSeed;
    for (int I = 0; I < Options.Removals && List.Count > 0; ++I) {
        const int Level = static_cast<int>(Draw % MaxSpellLevel) + 1;
        const int Count = List.LevelCount[static_cast<std::size_t>(Level)];
        Draw = Draw * 1103515245u + 12345u;
        if (Count == 0) continue;
        if (List.SpellAt(Level, static_cast<int>(Draw % static_cast<unsigned>(Count))) != nullptr)
            List.RemoveCurrent();
    }
}

}  // namespace

void FuzzWriters(const std::uint8_t* Data, std::size_t Size) {
    TWriterOptions Options;
    if (Size >= HeaderSize) {
        Options = OptionsFrom(Data);
        Data += HeaderSize;
        Size -= HeaderSize;
    }
    const std::string& Path = ScratchPath("writers.dat");
    WriteScratch(Path, std::string_view(reinterpret_cast<const char*>(Data), Size));
    const std::unique_ptr<TSpellList> List = LoadSpellFile(Path);
    Require(List != nullptr, "a readable file gave no list");
    List->CasterLevel = Options.CasterLevel;
    List->Intelligence = Options.Intelligence;
    List->Specialty = Options.Specialty;
    RemoveSome(*List, Options);
    CheckListInvariants(*List);
    CheckBookReport(*List, Options);
    CheckScrollReport(*List, Options);
    CheckExportRoundTrip(*List);
}
