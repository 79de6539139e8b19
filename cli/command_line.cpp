/*
 * Hands the command line to the subcommand whose name equals argv[1], letter case included, and
 * returns its exit status. The table of names and functions is searched in order; when no entry
 * fits, NotASubcommand comes back with nothing written or changed.
 */
#include "cli/command_line.h"

#include <array>
#include <new>
#include <span>
#include <string_view>

#include "cli/book_command.h"
#include "cli/check_command.h"
#include "cli/exit_status.h"
#include "cli/scroll_command.h"
#include "spells/spell_file.h"

namespace {

struct TSubcommand {
    std::string_view Name;
    int (*Run)(std::span<char* const> Args, std::ostream& Out, std::ostream& Err);
};

constexpr std::array Subcommands = {
    TSubcommand{"book", RunBookCommand},
    TSubcommand{"scroll", RunScrollCommand},
    TSubcommand{"check", RunCheckCommand},
};

}  // namespace

const char* const CommandLineSummary =
    "       quillory book [--level N] [--intelligence N] [OPTION...]\n"
    "       quillory scroll --book FILE --counts C1,...,C9 [OPTION...]\n"
    "       quillory check FILE [--level N] [--intelligence N] [--specialty NAME]\n"
    "       quillory book|scroll|check --help\n";

int RunCommandLine(int argc, char** argv, std::ostream& Out, std::ostream& Err) {
    if (argc < 2) return NotASubcommand;
    const std::string_view Name = argv[1];
    for (const TSubcommand& Subcommand : Subcommands) {
        if (Subcommand.Name != Name) continue;
        // Spell files are read with the program's quote character.
        QuoteChar = '"';
        try {
            // The program's name and the subcommand's are left out: "quillory check a.dat" has
            // argc 3, so one word is passed on.
            return Subcommand.Run(
                std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)), Out, Err);
        } catch (const std::bad_alloc&) {
            // Running out of memory shares status 1 with a failed write, since the arguments were
            // not at fault.
            ReportError(Err, Name, "out of memory");
            return ExitWriteFailed;
        }
    }
    return NotASubcommand;
}
