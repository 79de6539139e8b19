#include "cli/book_command.h"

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
#include "print/book_report.h"
#include "rules/generation.h"
#include "spells/master_file.h"
#include "spells/spell_file.h"

namespace {

constexpr std::string_view Command = "book";

constexpr const char* Usage =
    "Usage: quillory book [--level N] [--intelligence N] [--specialty NAME]\n"
    "                     [--common] [--master FILE] [--columns 1-4] [--no-references]\n"
    "                     [--seed N] [--count K]\n"
    "                     [--export FILE | --output FILE | --print [QUEUE]]\n"
    "Makes spell books at random from the master list, as New Spell Book does,\n"
    "and writes each as a book report to standard output, to --output FILE, or\n"
    "to a printer with --print.\n"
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
    "  --count K          make K books (default 1); the reports follow one another\n"
    "  --export FILE      write each book as a spell file instead of a report;\n"
    "                     several books go to FILE-1, FILE-2, ... (book-1.dat)\n"
    "  --output FILE      write the reports to FILE instead of standard output\n"
    "  --print [QUEUE]    send the reports as one raw job to the CUPS print queue\n"
    "                     QUEUE, or to the default printer (lpstat -d) when none\n"
    "                     is named\n";

constexpr int DefaultColumns = 2;  // as Print Options opens for a book
// As Spell Book Parameters opens.
constexpr std::int16_t DefaultCasterLevel = 1;
constexpr std::int16_t DefaultIntelligence = 12;
constexpr int MaxCount = 100000;

constexpr std::array Options = {
    LevelOption,
    IntelligenceOption,
    SpecialtyOption,
    TOptionSpec{"--common", false},
    TOptionSpec{"--master", true},
    TOptionSpec{"--columns", true},
    TOptionSpec{"--no-references", false},
    SeedOption,
    TOptionSpec{"--count", true},
    ExportOption,
    OutputOption,
    PrintOption,
};

struct TBookRequest {
    std::int16_t CasterLevel = 0;
    std::int16_t Intelligence = 0;
    std::int16_t Specialty = 0;
    std::int16_t SpellChoice = 0;  // 0 all spells, 1 common spells only
    std::string MasterFile;
    int Columns = DefaultColumns;
    bool ShowReferences = true;
    std::optional<std::uint32_t> Seed;
    int Count = 1;
    TOutputChoice Output;
};

TBookRequest ReadRequest(const TArguments& Arguments) {
    TBookRequest Request;
    const TCasterOptions Caster = ReadCasterOptions(Arguments);
    Request.CasterLevel = Caster.Level.value_or(DefaultCasterLevel);
    Request.Intelligence = Caster.Intelligence.value_or(DefaultIntelligence);
    Request.Specialty = Caster.Specialty.value_or(0);
    Request.SpellChoice = Arguments.Has("--common") ? 1 : 0;
    Request.MasterFile = Arguments.Value("--master").value_or(FindMasterFile());
    Request.Columns =
        static_cast<int>(Arguments.Number("--columns", 1, 4).value_or(DefaultColumns));
    Request.ShowReferences = !Arguments.Has("--no-references");
    Request.Seed = ReadSeedOption(Arguments);
    Request.Count = static_cast<int>(Arguments.Number("--count", 1, MaxCount).value_or(1));
    Request.Output = ReadOutputChoice(Arguments);
    return Request;
}

std::unique_ptr<TSpellList> LoadMaster(const TBookRequest& Request, const TArguments& Arguments) {
    if (Arguments.Has("--master")) return LoadNamedSpellFile(Request.MasterFile, "--master");
    // Without --master the program's own file is meant; say where to look.
    std::string Reason;
    std::unique_ptr<TSpellList> Master = ReadSpellFileNamed(Request.MasterFile, Reason);
    if (!Master)
        throw TArgumentError("no master list: " + Quoted(Request.MasterFile) + " " + Reason +
                             "; name one with --master");
    return Master;
}

std::unique_ptr<TSpellList> NextBook(const TBookRequest& Request, TSpellList& Master) {
    return BuildBook(Request.CasterLevel, Request.Intelligence, Request.Specialty,
                     Request.SpellChoice, &Master);
}

// Each book a spell file of its own, numbered when there are several.
int ExportBooks(const TBookRequest& Request, TSpellList& Master, std::ostream& Err) {
    const std::string& FileName = *Request.Output.ExportFile;
    for (int Number = 1; Number <= Request.Count; ++Number) {
        const std::unique_ptr<TSpellList> Book = NextBook(Request, Master);
        TTextOutput Output(Request.Count == 1 ? FileName : NumberedFileName(FileName, Number));
        Output.Write(SpellFileText(*Book));
        if (const int Status = Output.FinishFor(Command, Err); Status != ExitSuccess) return Status;
    }
    return ExitSuccess;
}

// The reports one after another, as one print job: the job is named after
// the first book, which all share their caster.
int SendBooksToPrinter(const TBookRequest& Request, TSpellList& Master, std::ostream& Err) {
    std::string Reports;
    std::string Title;
    for (int Number = 1; Number <= Request.Count; ++Number) {
        const std::unique_ptr<TSpellList> Book = NextBook(Request, Master);
        if (Number == 1) Title = BookJobTitle(*Book);
        Reports += FormatBookReport(*Book, Request.Columns, Request.ShowReferences);
    }
    return PrintToQueue(Command, *Request.Output.PrintQueue, Title, Reports, Err);
}

// The reports one after another.
int PrintBooks(const TBookRequest& Request, TSpellList& Master, std::ostream& Out,
               std::ostream& Err) {
    if (Request.Output.PrintQueue) return SendBooksToPrinter(Request, Master, Err);
    TTextOutput Output =
        Request.Output.OutputFile ? TTextOutput(*Request.Output.OutputFile) : TTextOutput(Out);
    for (int Number = 1; Number <= Request.Count; ++Number) {
        const std::unique_ptr<TSpellList> Book = NextBook(Request, Master);
        Output.Write(FormatBookReport(*Book, Request.Columns, Request.ShowReferences));
    }
    return Output.FinishFor(Command, Err);
}

}  // namespace

int RunBookCommand(std::span<char* const> Args, std::ostream& Out, std::ostream& Err) {
    try {
        const TArguments Arguments(Args, Options, 0);
        if (Arguments.HelpWanted()) {
            Out << Usage;
            return ExitSuccess;
        }
        const TBookRequest Request = ReadRequest(Arguments);
        const std::unique_ptr<TSpellList> Master = LoadMaster(Request, Arguments);
        StartRandom(Request.Seed, Err);
        if (Request.Output.ExportFile) return ExportBooks(Request, *Master, Err);
        return PrintBooks(Request, *Master, Out, Err);
    } catch (const TArgumentError& Error) {
        ReportError(Err, Command, Error.what());
        return ExitBadArgument;
    }
}
