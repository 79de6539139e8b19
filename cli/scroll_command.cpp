/*
 * Draws a scroll from a book's spells and sends it to the outputs the command line asked for.
 * ReadRequest checks all options before any file is opened, LoadBook reads the book and gives it
 * the caster's values, and FillScroll draws from it into a new list that takes over those values.
 * The random source must be started before the draw. Saving as a book file comes first and is
 * separate from the single output WriteScroll picks; bad arguments leave as exceptions through
 * RunReportingErrors.
 */
#include "cli/scroll_command.h"

#include <array>
#include <memory>
#include <string>

#include "cli/arguments.h"
#include "cli/book_save.h"
#include "cli/caster_options.h"
#include "cli/command_errors.h"
#include "cli/exit_status.h"
#include "cli/output_choice.h"
#include "cli/seed_option.h"
#include "cli/spell_file_text.h"
#include "cli/spell_input.h"
#include "print/scroll_report.h"
#include "rules/generation.h"
#include "rules/scroll_counts.h"

namespace {

constexpr std::string_view kCommand = "scroll";

constexpr const char* kUsage =
    "Usage: quillory scroll --book FILE --counts C1,...,C9\n"
    "                       [--level N --intelligence N --specialty NAME]\n"
    "                       [--seed N] [--no-references] [--save FILE]\n"
    "                       [--output FILE | --export FILE | --print [QUEUE]]\n"
    "Draws a scroll at random from the spells of a book, as Make Scroll does, and\n"
    "writes it as a scroll report to standard output, to --output FILE, or to a\n"
    "printer with --print; with --save alone, as a book file only.\n"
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
    "  --save FILE        also write the scroll as a book file that Open Book opens\n"
    "                     (it needs --level); no report goes to standard output\n"
    "                     unless --output, --export or --print asks for one\n"
    "  --output FILE      write the report to FILE instead of standard output\n"
    "  --print [QUEUE]    send the report as a raw job to the CUPS print queue\n"
    "                     QUEUE, or to the default printer (lpstat -d) when none\n"
    "                     is named\n";

constexpr int kLevelCountTotal = 9;
constexpr int kMaxWanted = 99;  // as the Scroll Parameters dialog allows

constexpr std::array kOptions = {
    TOptionSpec{"--book", true, false, TValueKind::File},
    TOptionSpec{"--counts", true},
    kLevelOption,
    kIntelligenceOption,
    kSpecialtyOption,
    kSeedOption,
    TOptionSpec{"--columns", true, false, TValueKind::Number},
    TOptionSpec{"--no-references", false},
    kExportOption,
    kOutputOption,
    kPrintOption,
    kSaveOption,
};
constexpr TCommandSyntax kSyntax{kOptions, 0};

// The checked command line, complete before the book is read. An empty Seed leaves the choice to
// the clock.
struct TScrollRequest {
    std::string BookFile;
    TScrollCounts Counts{};
    TCasterOptions Caster;
    std::optional<std::uint32_t> Seed;
    bool ShowReferences = true;
    TOutputChoice Output;
    std::optional<std::string> SaveFile;
    // A report or spell file goes out; not when --save alone was asked for.
    bool WritesOutput() const {
        // Without --save there is always an output, standard output if nothing else was named.
        // With --save one of the three must be present; PrintQueue counts even when it holds an
        // empty name, which stands for the default printer.
        return !SaveFile || Output.OutputFile || Output.ExportFile || Output.PrintQueue;
    }
};

// Takes exactly nine numbers from 0 to 99. The count for spell level 1 lands at index 0, so
// "3,2,0,0,0,0,0,0,0" asks for three spells of level 1 and two of level 2.
TScrollCounts ParseCounts(const std::string& text) {
    TScrollCounts counts{};
    std::size_t start = 0;
    for (int level = 0; level < kLevelCountTotal; ++level) {
        const std::size_t comma = text.find(',', start);
        const bool last = level == kLevelCountTotal - 1;
        // A comma must follow each piece but the last. Eight counts fail at index 7, where a comma
        // is missing, and ten fail at index 8, where one is left over.
        if (last != (comma == std::string::npos))
            throw TArgumentError("--counts: " + Quoted(text) +
                                 " is not 9 counts separated by commas");
        const std::string piece = text.substr(start, last ? std::string::npos : comma - start);
        // ParseNumber is given the range 0 to 99, so the value fits in 16 bits.
        counts.Counts[level] =
            static_cast<std::int16_t>(ParseNumber(piece, "--counts", 0, kMaxWanted));
        // After the last piece comma is npos and this wraps to 0, which does no harm because the
        // loop ends there.
        start = comma + 1;
    }
    return counts;
}

TScrollRequest ReadRequest(const TArguments& arguments) {
    TScrollRequest request;
    request.BookFile = arguments.Required("--book");
    request.Counts = ParseCounts(arguments.Required("--counts"));
    request.Caster = ReadCasterOptions(arguments);
    request.Seed = ReadSeedOption(arguments);
    arguments.Number("--columns", 1, 4);  // checked like the book's, then ignored
    request.ShowReferences = !arguments.Has("--no-references");
    request.Output = ReadOutputChoice(arguments);
    request.SaveFile = ReadSaveOption(arguments);
    // A book file keeps the caster, so one caster level must be named.
    if (request.SaveFile && !request.Caster.Level)
        throw TArgumentError("--save needs --level: a book file keeps the caster level");
    // SaveFile holds a value here, so an output option that was not given cannot compare equal to
    // it. Without this check the output would be written over the book file just saved.
    if (request.SaveFile && (request.SaveFile == request.Output.OutputFile ||
                             request.SaveFile == request.Output.ExportFile))
        throw TArgumentError("--save names the file the output goes to: " +
                             Quoted(*request.SaveFile));
    return request;
}

// The book file as the book of the given wizard: a spell file holds no
// caster values, so a value not given stays 0 (Generalist).
std::unique_ptr<TSpellList> LoadBook(const TScrollRequest& request) {
    std::unique_ptr<TSpellList> book = LoadNamedSpellFile(request.BookFile, "--book");
    book->CasterLevel = request.Caster.Level.value_or(0);
    book->Intelligence = request.Caster.Intelligence.value_or(0);
    book->Specialty = request.Caster.Specialty.value_or(0);
    return book;
}

// Writes to one place only: a spell file, a print queue, or the report to a file or standard
// output. The scroll is not const because SpellFileText moves its cursor.
int WriteScroll(const TScrollRequest& request, TSpellList& scroll, std::ostream& out,
                std::ostream& err) {
    if (request.Output.ExportFile) {
        TTextOutput output(*request.Output.ExportFile);
        output.Write(SpellFileText(scroll));
        return output.FinishFor(kCommand, err);
    }
    // Tests that --print was given, not that it named a queue: an empty name is passed on and
    // means the default destination.
    if (request.Output.PrintQueue)
        return PrintToQueue(kCommand, *request.Output.PrintQueue, ScrollJobTitle(scroll),
                            FormatScrollReport(scroll, request.ShowReferences), err);
    // Both branches make a temporary of the same type, so output is built in place, without a copy
    // or a move.
    TTextOutput output =
        request.Output.OutputFile ? TTextOutput(*request.Output.OutputFile) : TTextOutput(out);
    output.Write(FormatScrollReport(scroll, request.ShowReferences));
    return output.FinishFor(kCommand, err);
}

}  // namespace

const TCommandSyntax& ScrollSyntax() { return kSyntax; }

int RunScrollCommand(std::span<char* const> args, std::ostream& out, std::ostream& err) {
    return RunReportingErrors(kCommand, err, [&] {
        const TArguments arguments(args, kSyntax);
        // Help is answered before ReadRequest, which would otherwise complain about the missing
        // --book and --counts.
        if (arguments.HelpWanted()) {
            out << kUsage;
            return kExitSuccess;
        }
        const TScrollRequest request = ReadRequest(arguments);
        const std::unique_ptr<TSpellList> book = LoadBook(request);
        // Must come before FillScroll, or the seed would not govern the draw. It follows LoadBook,
        // so a book that cannot be loaded ends the run before a seed is shown.
        StartRandom(request.Seed, err);
        // The scroll is judged by its book's caster, as Make Scroll makes it.
        TSpellList scroll(book->CasterLevel, book->Intelligence, book->Specialty);
        FillScroll(scroll, *book, request.Counts);
        // Saved before the report goes out, so the book file stays even if the output then fails.
        if (request.SaveFile) SaveAsBookFile(*request.SaveFile, TBookKind::Scroll, scroll);
        // With --save alone the work ends here and nothing goes to standard output.
        if (!request.WritesOutput()) return kExitSuccess;
        return WriteScroll(request, scroll, out, err);
    });
}
