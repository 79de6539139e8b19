/*
 * Turns the words after the subcommand into a TBookRequest, loads the master list, seeds the
 * random draws and hands request and list to one of several writers. Each writer counts from 1 to
 * Count and gets its books from NextBook, which builds a book, fills its day and saves it, so
 * --save works alike whichever writer runs. The request and the master list are read first, so a
 * mistake in them ends the run before a book is made. Bad arguments and failed saves travel as
 * exceptions to RunReportingErrors, while the writers return failed output as an exit status.
 */
#include "cli/book_command.h"

#include <array>
#include <memory>
#include <string>

#include "cli/arguments.h"
#include "cli/book_save.h"
#include "cli/caster_options.h"
#include "cli/command_errors.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/format_option.h"
#include "cli/output_choice.h"
#include "cli/seed_option.h"
#include "cli/spell_file_text.h"
#include "cli/spell_input.h"
#include "print/book_report.h"
#include "rules/generation.h"
#include "rules/memorised_day.h"
#include "spells/master_file.h"
#include "spells/spell_file.h"

namespace {

constexpr std::string_view kCommand = "book";

constexpr const char* kUsage =
    "Usage: quillory book [--level N] [--intelligence N] [--specialty NAME]\n"
    "                     [--common] [--master FILE] [--columns 1-4] [--no-references]\n"
    "                     [--seed N] [--count K] [--save FILE] [--format FORMAT]\n"
    "                     [--memorise random]\n"
    "                     [--export FILE | --output FILE | --print [QUEUE]]\n"
    "Makes spell books at random from the master list, as New Spell Book does,\n"
    "and writes each as a book report to standard output, to --output FILE, or\n"
    "to a printer with --print; with --save alone, as a book file only.\n"
    "\n"
    "  --level N          caster level, 1 to 29 (default 1)\n"
    "  --intelligence N   intelligence, 9 to 21 (default 12)\n"
    "  --specialty NAME   Generalist (the default), Illusionist, Invoker, Diviner,\n"
    "                     Conjurer, Necromancer, Abjurer, Enchanter or Transmuter\n"
    "  --common           common spells only\n"
    "  --master FILE      the master list; by default SPELLS.DAT from this directory,\n"
    "                     else from the user's or the installed data folder\n"
    "  --columns N        columns of the report, 1 to 4 (default 2)\n"
    "  --no-references    leave out book codes and pages\n"
    "  --seed N           start the random draws here (0 to 4294967295); without it\n"
    "                     the clock chooses. The seed used is shown on standard error\n"
    "  --count K          make K books (default 1); a rule line parts two reports,\n"
    "                     a form feed when printed\n"
    "  --format FORMAT    text (the book report, the default), md (Markdown), html\n"
    "                     (a page to print), json (Quillory's document), cards (an\n"
    "                     rpg-cards deck) or vtt (tabletop Item documents); all\n"
    "                     K books go into one document\n"
    "  --memorise random  fill each book's day at random, as Memorise Random does\n"
    "                     (the same --seed, the same day); the report lists the\n"
    "                     memorised spells after the book, and --save keeps them\n"
    "  --export FILE      write each book as a spell file instead of a report;\n"
    "                     several books go to FILE-1, FILE-2, ... (book-1.dat)\n"
    "  --save FILE        also write each book as a book file that Open Book opens;\n"
    "                     several books go to FILE-1, FILE-2, ... (party-1.qbk).\n"
    "                     No report goes to standard output unless --output,\n"
    "                     --export or --print asks for one\n"
    "  --output FILE      write the reports to FILE instead of standard output\n"
    "  --print [QUEUE]    send the reports as one raw job to the CUPS print queue\n"
    "                     QUEUE, or to the default printer (lpstat -d) when none\n"
    "                     is named\n";

constexpr int kDefaultColumns = 2;  // as Print Options opens for a book
// As Spell Book Parameters opens.
constexpr std::int16_t kDefaultCasterLevel = 1;
constexpr std::int16_t kDefaultIntelligence = 12;
constexpr int kMaxCount = 100000;

// The parser reads this table through kSyntax and shell completion reads it through BookSyntax, so
// an option that ReadRequest asks for has to stand here. Entries without a shared constant spell
// out TOptionSpec because std::array deduces one element type from them all.
constexpr std::array kOptions = {
    kLevelOption,
    kIntelligenceOption,
    kSpecialtyOption,
    TOptionSpec{"--common", false},
    kMasterOption,
    TOptionSpec{"--columns", true, false, TValueKind::Number},
    TOptionSpec{"--no-references", false},
    kSeedOption,
    TOptionSpec{"--count", true, false, TValueKind::Number},
    TOptionSpec{"--memorise", true, false, TValueKind::Word},
    kExportOption,
    kOutputOption,
    kPrintOption,
    kSaveOption,
    kFormatOption,
};
constexpr TCommandSyntax kSyntax{kOptions, 0};

struct TBookRequest {
    std::int16_t CasterLevel = 0;
    std::int16_t Intelligence = 0;
    // A TSpecialty value held as a plain number; 0 stands when --specialty is absent, which the
    // usage text calls Generalist.
    std::int16_t Specialty = 0;
    std::int16_t SpellChoice = 0;  // 0 all spells, 1 common spells only
    std::string MasterFile;
    int Columns = kDefaultColumns;
    bool ShowReferences = true;
    // Empty without --seed, so that StartRandom can tell a missing seed from --seed 0.
    std::optional<std::uint32_t> Seed;
    int Count = 1;
    bool MemoriseRandom = false;
    TOutputChoice Output;
    std::optional<std::string> SaveFile;
    // A report or spell file goes out; not when --save alone was asked for.
    bool WritesOutput() const {
        // Without --save this is true whatever else was given, since the reports then go to
        // standard output. With --save party.qbk alone all four tests fail and it is false; adding
        // --print makes it true again.
        return !SaveFile || Output.OutputFile || Output.ExportFile || Output.PrintQueue;
    }
    TReportFormat Format = TReportFormat::Text;
};

// "random" is the one way the command line fills a day. A spell file keeps
// no day: with --export alone it would be drawn for nothing.
bool ReadMemoriseOption(const TArguments& arguments) {
    const std::optional<std::string> how = arguments.Value("--memorise");
    if (!how) return false;
    if (*how != "random") throw TArgumentError("--memorise takes random, not " + Quoted(*how));
    // Looks at the raw arguments, not at the request, which ReadRequest is still filling. --export
    // together with --save passes, because the book file keeps the day that the spell file drops.
    if (arguments.Has("--export") && !arguments.Has("--save"))
        throw TArgumentError(
            "--memorise needs a report or --save; --export writes the spells alone");
    return true;
}

TBookRequest ReadRequest(const TArguments& arguments) {
    TBookRequest request;
    const TCasterOptions caster = ReadCasterOptions(arguments);
    request.CasterLevel = caster.Level.value_or(kDefaultCasterLevel);
    request.Intelligence = caster.Intelligence.value_or(kDefaultIntelligence);
    request.Specialty = caster.Specialty.value_or(0);
    request.SpellChoice = arguments.Has("--common") ? 1 : 0;
    request.MasterFile = arguments.Value("--master").value_or(FindMasterFile());
    request.Columns =
        static_cast<int>(arguments.Number("--columns", 1, 4).value_or(kDefaultColumns));
    request.ShowReferences = !arguments.Has("--no-references");
    request.Seed = ReadSeedOption(arguments);
    request.Count = static_cast<int>(arguments.Number("--count", 1, kMaxCount).value_or(1));
    // Read before the clash test and the format below, since both are judged against it.
    request.Output = ReadOutputChoice(arguments);
    request.SaveFile = ReadSaveOption(arguments);
    // Names are compared as typed. An absent --output or --export is an empty optional, which
    // never equals the SaveFile tested just before, so --save a.qbk alone passes and --save a.qbk
    // --output a.qbk throws.
    if (request.SaveFile && (request.SaveFile == request.Output.OutputFile ||
                             request.SaveFile == request.Output.ExportFile))
        throw TArgumentError("--save names the file the output goes to: " +
                             Quoted(*request.SaveFile));
    request.Format = ReadReportFormat(arguments, request.Output);
    request.MemoriseRandom = ReadMemoriseOption(arguments);
    return request;
}

// RunBookCommand dereferences the result without a test, so a path through here has to give a list
// or throw.
std::unique_ptr<TSpellList> LoadMaster(const TBookRequest& request, const TArguments& arguments) {
    if (arguments.Has("--master")) return LoadNamedSpellFile(request.MasterFile, "--master");
    // Without --master the program's own file is meant; say where to look.
    std::string reason;
    std::unique_ptr<TSpellList> master = ReadSpellFileNamed(request.MasterFile, reason);
    if (!master)
        throw TArgumentError("no master list: " + Quoted(request.MasterFile) + " " + reason +
                             "; name one with --master");
    return master;
}

// Owns the book. The writers hand out references or raw pointers to both members, so a TMadeBook
// has to outlive the report or document entry made from it.
struct TMadeBook {
    std::unique_ptr<TSpellList> Book;
    TMemorisedDay Day;  // empty unless --memorise asked for one
};

// The Number-th book with its day, drawn right after it when --memorise asks
// for one, and saved when --save asks for it.
TMadeBook NextBook(const TBookRequest& request, TSpellList& master, int number) {
    TMadeBook made;
    // The order of these steps matters: the day is filled from the finished book, and the save
    // comes last because the file holds both. A save that fails throws TSaveError and so ends the
    // writer's loop at once, leaving the books of earlier numbers saved.
    made.Book = BuildBook(request.CasterLevel, request.Intelligence, request.Specialty,
                          request.SpellChoice, &master);
    if (request.MemoriseRandom) MemoriseRandom(made.Day, *made.Book);
    if (request.SaveFile)
        SaveAsBookFile(SaveFileName(*request.SaveFile, number, request.Count), TBookKind::Book,
                       *made.Book, made.Day);
    return made;
}

std::string ReportOf(const TBookRequest& request, const TMadeBook& made) {
    // A null day means that none was asked for, which the report could not tell from a day that
    // merely came out empty.
    return FormatBookReport(*made.Book, request.Columns, request.ShowReferences,
                            request.MemoriseRandom ? &made.Day : nullptr);
}

int SaveBooksOnly(const TBookRequest& request, TSpellList& master) {
    // The files are written inside NextBook, so its result is dropped at once and one book is held
    // at a time. SaveFile is set here, because WritesOutput is true without it.
    for (int number = 1; number <= request.Count; ++number) NextBook(request, master, number);
    return kExitSuccess;
}

// Each book a spell file of its own, numbered when there are several.
int ExportBooks(const TBookRequest& request, TSpellList& master, std::ostream& err) {
    const std::string& fileName = *request.Output.ExportFile;
    for (int number = 1; number <= request.Count; ++number) {
        const TMadeBook made = NextBook(request, master, number);
        // Each book gets an output of its own, finished before the next book is made. With --count
        // 3 and book.dat the files are book-1.dat, book-2.dat and book-3.dat; if the second fails,
        // its status is returned and the third is never built.
        TTextOutput output(request.Count == 1 ? fileName : NumberedFileName(fileName, number));
        output.Write(SpellFileText(*made.Book));
        if (const int status = output.FinishFor(kCommand, err); status != kExitSuccess)
            return status;
    }
    return kExitSuccess;
}

// The reports one after another, as one print job, each from the top of a
// page: the job is named after the first book, which all share their caster.
int SendBooksToPrinter(const TBookRequest& request, TSpellList& master, std::ostream& err) {
    // Gathered whole before PrintToQueue is called, so a save that fails halfway throws before a
    // job is sent. Three books hold two page breaks, one in front of each book but the first.
    std::string reports;
    std::string title;
    for (int number = 1; number <= request.Count; ++number) {
        const TMadeBook made = NextBook(request, master, number);
        if (number == 1) title = BookJobTitle(*made.Book);
        if (number > 1) reports += kReportPageBreak;
        reports += ReportOf(request, made);
    }
    return PrintToQueue(kCommand, *request.Output.PrintQueue, title, reports, err);
}

// The reports one after another, a rule line between two.
int PrintBooks(const TBookRequest& request, TSpellList& master, std::ostream& out,
               std::ostream& err) {
    if (request.Output.PrintQueue) return SendBooksToPrinter(request, master, err);
    TTextOutput output =
        request.Output.OutputFile ? TTextOutput(*request.Output.OutputFile) : TTextOutput(out);
    // Depends on the two layout options alone, so one rule serves the whole run. Three books give
    // report, rule, report, rule, report.
    const std::string rule = BookReportRule(request.Columns, request.ShowReferences);
    for (int number = 1; number <= request.Count; ++number) {
        const TMadeBook made = NextBook(request, master, number);
        if (number > 1) output.Write(rule);
        output.Write(ReportOf(request, made));
    }
    return output.FinishFor(kCommand, err);
}

// Every book in one document of another format than the text report, each
// book written and let go before the next is made.
int WriteBooksAs(const TBookRequest& request, TSpellList& master, std::ostream& out,
                 std::ostream& err) {
    // Lives outside the lambda because TDocumentBook carries bare pointers to the book and its
    // day, which must stay valid after next returns. Each call replaces the book, so the pointers
    // from one call are dead after the following one.
    TMadeBook current;
    const auto next = [&](int number) {
        current = NextBook(request, master, number);
        return TDocumentBook{current.Book.get(), TBookKind::Book,
                             request.MemoriseRandom ? &current.Day : nullptr};
    };
    return WriteFormattedBooks(kCommand, request.Format, request.Count, next, request.Columns,
                               request.ShowReferences, request.Output, out, err);
}

}  // namespace

const TCommandSyntax& BookSyntax() { return kSyntax; }

int RunBookCommand(std::span<char* const> args, std::ostream& out, std::ostream& err) {
    return RunReportingErrors(kCommand, err, [&] {
        const TArguments arguments(args, kSyntax);
        // Answered before ReadRequest, so --help still works beside a value that ReadRequest would
        // refuse.
        if (arguments.HelpWanted()) {
            out << kUsage;
            return kExitSuccess;
        }
        const TBookRequest request = ReadRequest(arguments);
        const std::unique_ptr<TSpellList> master = LoadMaster(request, arguments);
        // Has to come before the first NextBook, or the books would not follow from the seed.
        // Coming after the two reads, it is not reached when an argument or the master list is
        // refused.
        StartRandom(request.Seed, err);
        // The order of these tests decides the writer. Saving alone comes first, since the writers
        // below would send something out as well; export comes before the format because a spell
        // file is no report. --print has no test here: PrintBooks looks for it itself, and
        // WriteBooksAs passes the whole output choice on.
        if (!request.WritesOutput()) return SaveBooksOnly(request, *master);
        if (request.Output.ExportFile) return ExportBooks(request, *master, err);
        if (request.Format != TReportFormat::Text) return WriteBooksAs(request, *master, out, err);
        return PrintBooks(request, *master, out, err);
    });
}
