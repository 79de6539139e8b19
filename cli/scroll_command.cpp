/*
 * Draws a scroll at random from a spell book and delivers it as a report, a spell file or a print
 * job. The options are gathered into a TScrollRequest, the book is loaded and given the wizard's
 * values, the random draws are started, and FillScroll picks the spells. WriteScroll then sends
 * the result to the one chosen destination, and its status becomes the command's.
 */
#include "cli/scroll_command.h"

#include <array>
#include <memory>
#include <string>

#include "cli/arguments.h"
#include "cli/caster_options.h"
#include "cli/exit_status.h"
#include "cli/output_choice.h"
#include "cli/seed_option.h"
#include "cli/spell_file_text.h"
#include "cli/spell_input.h"
#include "print/scroll_report.h"
#include "rules/generation.h"
#include "rules/scroll_counts.h"

namespace {

constexpr std::string_view Command = "scroll";

constexpr const char* Usage =
    "Usage: quillory scroll --book FILE --counts C1,...,C9\n"
    "                       [--level N --intelligence N --specialty NAME]\n"
    "                       [--seed N] [--no-references]\n"
    "                       [--output FILE | --export FILE | --print [QUEUE]]\n"
    "Draws a scroll at random from the spells of a book, as Make Scroll does, and\n"
    "writes it as a scroll report to standard output, to --output FILE, or to a\n"
    "printer with --print.\n"
    "\n"
    "  --book FILE        the book, a spell file\n"
    "  --counts C1,...,C9 spells wanted of each spell level 1 to 9, each 0 to 99\n"
    "  --level N          the book's caster level, 1 to 29 (shown in the report)\n"
    "  --intelligence N   the book's intelligence, 9 to 21\n"
    "  --specialty NAME   the book's specialty (default Generalist)\n"
    "  --seed N           start the random draws here (0 to 4294967295); without it\n"
    "                     the clock chooses. The seed used is shown on standard error\n"
    "  --no-references    leave out book codes and pages\n"
    "  --columns N        accepted (1 to 4) and ignored: a scroll has one column\n"
    "  --export FILE      write the scroll as a spell file instead of a report\n"
    "  --output FILE      write the report to FILE instead of standard output\n"
    "  --print [QUEUE]    send the report as a raw job to the CUPS print queue\n"
    "                     QUEUE, or to the default printer (lpstat -d) when none\n"
    "                     is named\n";

// Also the number of counts that ParseCounts demands, no more and no fewer.
constexpr int LevelCountTotal = 9;
constexpr int MaxWanted = 99;  // as the Scroll Parameters dialog allows

constexpr std::array Options = {
    TOptionSpec{"--book", true},
    TOptionSpec{"--counts", true},
    LevelOption,
    IntelligenceOption,
    SpecialtyOption,
    SeedOption,
    TOptionSpec{"--columns", true},
    TOptionSpec{"--no-references", false},
    ExportOption,
    OutputOption,
    PrintOption,
};

// All that the options ask for, gathered before the book is opened. The defaults are no counts, no
// wizard values, no seed and references shown.
struct TScrollRequest {
    std::string BookFile;
    TScrollCounts Counts{};
    TCasterOptions Caster;
    std::optional<std::uint32_t> Seed;
    bool ShowReferences = true;
    TOutputChoice Output;
};

// Cuts the text at its commas, one piece for each spell level. In "2,0,1,0,0,0,0,0,3" the first
// comma is at 1, so the piece is "2" and the next search starts at 2; the ninth piece, "3", runs
// to the end.
TScrollCounts ParseCounts(const std::string& Text) {
    TScrollCounts Counts{};
    std::size_t Start = 0;
    for (int Level = 0; Level < LevelCountTotal; ++Level) {
        const std::size_t Comma = Text.find(',', Start);
        const bool Last = Level == LevelCountTotal - 1;
        // The first eight pieces must end at a comma and the ninth must not. Eight counts fail at
        // the eighth piece, which lacks its comma, and ten fail at the ninth, which still has one.
        if (Last != (Comma == std::string::npos))
            throw TArgumentError("--counts: " + Quoted(Text) +
                                 " is not 9 counts separated by commas");
        const std::string Piece = Text.substr(Start, Last ? std::string::npos : Comma - Start);
        // Index 0 holds the count for spell level 1. The limit of 99 lets the value fit 16 bits.
        Counts.Counts[Level] =
            static_cast<std::int16_t>(ParseNumber(Piece, "--counts", 0, MaxWanted));
        // After the ninth piece Comma is npos and this wraps to 0, but the loop ends there and
        // Start is not used again.
        Start = Comma + 1;
    }
    return Counts;
}

// The first fault found is the one reported: a missing --book is told before a malformed --counts.
// All of this comes before the book is read, so a wrong option costs no file access.
TScrollRequest ReadRequest(const TArguments& Arguments) {
    TScrollRequest Request;
    Request.BookFile = Arguments.Required("--book");
    Request.Counts = ParseCounts(Arguments.Required("--counts"));
    Request.Caster = ReadCasterOptions(Arguments);
    Request.Seed = ReadSeedOption(Arguments);
    Arguments.Number("--columns", 1, 4);  // checked like the book's, then ignored
    Request.ShowReferences = !Arguments.Has("--no-references");
    Request.Output = ReadOutputChoice(Arguments);
    return Request;
}

// The book file as the book of the given wizard: a spell file holds no
// caster values, so a value not given stays 0 (Generalist).
std::unique_ptr<TSpellList> LoadBook(const TScrollRequest& Request) {
    std::unique_ptr<TSpellList> Book = LoadNamedSpellFile(Request.BookFile, "--book");
    // FillScroll and the report work from these fields, so they are set before the book is handed
    // on. Without --level the book's caster level is 0, below the 1 that the option accepts, so it
    // cannot be confused with a given level.
    Book->CasterLevel = Request.Caster.Level.value_or(0);
    Book->Intelligence = Request.Caster.Intelligence.value_or(0);
    Book->Specialty = Request.Caster.Specialty.value_or(0);
    return Book;
}

// ReadOutputChoice let through at most one destination, so the order of these tests decides
// nothing. With none chosen, the report goes to Out.
int WriteScroll(const TScrollRequest& Request, TSpellList& Scroll, std::ostream& Out,
                std::ostream& Err) {
    if (Request.Output.ExportFile) {
        TTextOutput Output(*Request.Output.ExportFile);
        // The spell file text is made from the scroll alone; ShowReferences affects only the
        // reports.
        Output.Write(SpellFileText(Scroll));
        return Output.FinishFor(Command, Err);
    }
    if (Request.Output.PrintQueue)
        return PrintToQueue(Command, *Request.Output.PrintQueue, ScrollJobTitle(Scroll),
                            FormatScrollReport(Scroll, Request.ShowReferences), Err);
    // The output is built in place from either branch, as its file is held by a unique_ptr and it
    // cannot be copied.
    TTextOutput Output =
        Request.Output.OutputFile ? TTextOutput(*Request.Output.OutputFile) : TTextOutput(Out);
    Output.Write(FormatScrollReport(Scroll, Request.ShowReferences));
    // The status comes from finishing, not from Write, which keeps silent about a failure.
    return Output.FinishFor(Command, Err);
}

}  // namespace

int RunScrollCommand(std::span<char* const> Args, std::ostream& Out, std::ostream& Err) {
    try {
        const TArguments Arguments(Args, Options, 0);
        // Answered before the request is read, so that --help works without the required --book
        // and --counts.
        if (Arguments.HelpWanted()) {
            Out << Usage;
            return ExitSuccess;
        }
        const TScrollRequest Request = ReadRequest(Arguments);
        const std::unique_ptr<TSpellList> Book = LoadBook(Request);
        // This must come before FillScroll, or a given seed would not govern the draws. It comes
        // after the book is loaded, so a book that is refused shows no seed. The message goes to
        // Err and stays out of a report written to Out.
        StartRandom(Request.Seed, Err);
        // The scroll is judged by its book's caster, as Make Scroll makes it.
        TSpellList Scroll(Book->CasterLevel, Book->Intelligence, Book->Specialty);
        FillScroll(Scroll, *Book, Request.Counts);
        return WriteScroll(Request, Scroll, Out, Err);
    } catch (const TArgumentError& Error) {
        // Faults of the options and any TArgumentError raised later end here, as one line on Err
        // and status 2. Failures to write or print do not pass this way: WriteScroll returns them
        // as status 1.
        ReportError(Err, Command, Error.what());
        return ExitBadArgument;
    }
}
