/*
 * Looks up argv[1] in a table of subcommands and runs the match with the words after it. The same
 * table is given out by Subcommands, so completion offers just what can be run.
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

constexpr std::array kSubcommands = {
    TSubcommand{"book", RunBookCommand, BookSyntax},
    TSubcommand{"scroll", RunScrollCommand, ScrollSyntax},
    TSubcommand{"check", RunCheckCommand, CheckSyntax},
};

}  // namespace

std::span<const TSubcommand> Subcommands() { return kSubcommands; }

const char* const kCommandLineSummary =
    "       quillory book [--level N] [--intelligence N] [OPTION...]\n"
    "       quillory scroll --book FILE --counts C1,...,C9 [OPTION...]\n"
    "       quillory check FILE [--level N] [--intelligence N] [--specialty NAME]\n"
    "       quillory book|scroll|check --help\n";

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Covers a bare program name, so argv[1] exists below and argc - 2 cannot go negative.
    if (argc < 2) return kNotASubcommand;
    const std::string_view name = argv[1];
    for (const TSubcommand& subcommand : kSubcommands) {
        if (subcommand.Name != name) continue;
        // Spell files are read with the program's quote character.
        QuoteChar = '"';
        // RunReportingErrors does not catch bad_alloc, so it is handled here for every subcommand.
        // For "quillory book --seed 7" argc is 4 and the subcommand gets the last two words.
        try {
            return subcommand.Run(
                std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)), out, err);
        } catch (const std::bad_alloc&) {
            ReportError(err, name, "out of memory");
            return kExitWriteFailed;
        }
    }
    return kNotASubcommand;
}
