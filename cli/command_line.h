// The program's subcommands: book, scroll and check, run without the screen.
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <string_view>

#include "cli/arguments.h"

// What RunCommandLine gives when argv[1] names no subcommand (or is
// missing): the caller goes on as if it had not been called.
inline constexpr int kNotASubcommand = -1;

struct TSubcommand {
    std::string_view Name;
    int (*Run)(std::span<char* const> args, std::ostream& out, std::ostream& err);
    const TCommandSyntax& (*Syntax)();
};

// Every subcommand, in the order the usage text names them.
std::span<const TSubcommand> Subcommands();

// The options of the program itself, given instead of a subcommand; the
// screen program and book read the master list from --master.
inline constexpr TOptionSpec kVersionOption{"--version", false};
inline constexpr TOptionSpec kMasterOption{"--master", true, false, TValueKind::File};
// --no-restore: the screen program starts with an empty desktop and leaves
// the kept one for the next start.
inline constexpr TOptionSpec kNoRestoreOption{"--no-restore", false};
inline constexpr std::array kProgramOptions = {kHelpOption, kVersionOption, kMasterOption,
                                               kNoRestoreOption};

// The options the screen program reads among the book files it opens;
// the others of the program's own stand alone.
inline constexpr std::array kScreenOptions = {kMasterOption, kNoRestoreOption};

// Runs the subcommand argv[1] with the words after it, writing results to
// Out and messages to Err. Returns its exit status: 0 success, 1 findings of
// check or a failed write, 2 a bad argument (nothing written); or
// NotASubcommand.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// Lines for the program's own usage text, naming the subcommands.
extern const char* const kCommandLineSummary;
