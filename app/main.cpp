// Quillory: keeps the spell books of wizard characters.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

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
    std::fputs("Usage: quillory [--help | --version]\n", out);
    std::fputs(kCommandLineSummary, out);
    std::fputs(
        "Without a subcommand Quillory keeps spell books full-screen in this terminal;\n"
        "its master list of spells is SPELLS.DAT from the first of these folders:\n",
        out);
    for (const std::string& directory : MasterSearchDirectories()) {
        const std::string shown = directory == "." ? "the current directory" : Escaped(directory);
        std::fprintf(out, "  %s\n", shown.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // book, scroll and check run without the screen.
    const int status = RunCommandLine(argc, argv, std::cout, std::cerr);
    if (status != kNotASubcommand) return status;

    // The program's own options come from the table the completions are made from.
    const std::string_view first = argc == 2 ? argv[1] : "";
    if (argc == 2 && (first == kHelpOption.Name || first == "-h")) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc == 2 && first == kVersionOption.Name) {
        std::printf("Quillory %s (build %s)\n", kProgramVersion, kBuildDescription);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "quillory: unknown argument: %s\n", Quoted(argv[1]).c_str());
        PrintUsage(stderr);
        return 2;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("quillory: standard input and output must be a terminal\n", stderr);
        return 1;
    }

    // Only the character type: numbers in files and reports stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    QuoteChar = '"';
    SeedRandomFromClock();
    std::unique_ptr<TTerminal> terminal;
    try {
        terminal = CreateNcursesTerminal();
    } catch (const std::exception& e) {
        // The message may hold the terminal type as the environment gave it.
        std::fprintf(stderr, "quillory: %s\n", Escaped(e.what()).c_str());
        return 1;
    }
    {
        TSpellApp app(std::move(terminal));
        app.Run();
    }
    return 0;
}
