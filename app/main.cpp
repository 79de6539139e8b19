// Quillory: keeps the spell books of wizard characters.

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/build_version.h"
#include "app/spell_app.h"
#include "cli/arguments.h"
#include "cli/command_line.h"
#include "spells/master_file.h"
#include "spells/random.h"
#include "spells/spell_file.h"
#include "tv/ncurses/ncurses_terminal.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fputs("Usage: quillory [--master FILE | --help | --version]\n", out);
    std::fputs("       quillory [--master FILE] [--no-restore] [BOOK-FILE...]\n", out);
    std::fputs(kCommandLineSummary, out);
    std::fputs(
        "Without a subcommand Quillory keeps spell books full-screen in this terminal,\n"
        "opening each BOOK-FILE given (write ./book for a file named like a subcommand);\n"
        "its master list of spells is --master FILE, else SPELLS.DAT from the first\n"
        "of these folders:\n",
        out);
    for (const std::string& directory : MasterSearchDirectories()) {
        const std::string shown = directory == "." ? "the current directory" : Escaped(directory);
        std::fprintf(out, "  %s\n", shown.c_str());
    }
    std::fputs(
        "The desktop comes back at the next start (--no-restore starts with an empty\n"
        "one and keeps the old one for later); the settings are kept in quillory.conf.\n",
        out);
}

void RefuseArguments(const std::string& problem) {
    std::fprintf(stderr, "quillory: %s\n", problem.c_str());
    PrintUsage(stderr);
}

// The screen program's options: --master FILE and --no-restore; --version
// stands alone.
struct TScreenArguments {
    std::optional<std::string> MasterFile;
    std::vector<std::string> BookFiles;
    bool Restore = true;
    bool HelpWanted = false;
};

// The screen program's options and the book files to open. --version
// stands alone and is no option here.
TScreenArguments ReadScreenArguments(int argc, char** argv) {
    const TArguments arguments(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)),
                               kScreenOptions, SIZE_MAX);
    if (arguments.HelpWanted()) return {std::nullopt, {}, true, true};
    return {arguments.Value(kMasterOption.Name), arguments.Positionals(),
            !arguments.Has(kNoRestoreOption.Name), false};
}

bool StartsWithScreenOption(std::string_view word) {
    for (const TOptionSpec& option : kScreenOptions)
        if (word == option.Name ||
            (word.starts_with(option.Name) && word[option.Name.size()] == '='))
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // book, scroll and check run without the screen.
    const int status = RunCommandLine(argc, argv, std::cout, std::cerr);
    if (status != kNotASubcommand) return status;

    // The program's own options come from the table the completions are made from.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == kHelpOption.Name || first == "-h")) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc == 2 && first == kVersionOption.Name) {
        std::printf("Quillory %s (build %s)\n", kProgramVersion, kBuildDescription);
        return 0;
    }
    // A first word that looks like an option and is none was surely meant as one.
    if (argc > 1 && first.starts_with("-") && !StartsWithScreenOption(argv[1]) && first != "--") {
        RefuseArguments("unknown argument: " + Quoted(argv[1]));
        return 2;
    }
    TScreenArguments arguments;
    try {
        arguments = ReadScreenArguments(argc, argv);
    } catch (const TArgumentError& error) {
        RefuseArguments(error.what());
        return 2;
    }
    if (arguments.HelpWanted) {
        PrintUsage(stdout);
        return 0;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("quillory: standard input and output must be a terminal\n", stderr);
        return 1;
    }

    // Only the character type: numbers in files and reports stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    QuoteChar = '"';
    SeedRandomFromClock();
    // A write to a pipe nobody reads, or past the file-size limit, is a
    // failed write to report, never the end of the program and its books.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<TTerminal> terminal;
    try {
        terminal = CreateNcursesTerminal();
    } catch (const std::exception& e) {
        // The message may hold the terminal type as the environment gave it.
        std::fprintf(stderr, "quillory: %s\n", Escaped(e.what()).c_str());
        return 1;
    }
    {
        TSpellApp app(std::move(terminal), arguments.MasterFile,
                      TKeptPlaces::OfUser(arguments.Restore));
        for (const std::string& bookFile : arguments.BookFiles) app.OpenBook(bookFile);
        app.Run();
    }
    return 0;
}
