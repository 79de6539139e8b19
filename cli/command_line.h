// The program's subcommands: book, scroll and check, run without the screen.
#pragma once

#include <ostream>

// What RunCommandLine gives when argv[1] names no subcommand (or is
// missing): the caller goes on as if it had not been called.
inline constexpr int kNotASubcommand = -1;

// Runs the subcommand argv[1] with the words after it, writing results to
// Out and messages to Err. Returns its exit status: 0 success, 1 findings of
// check or a failed write, 2 a bad argument (nothing written); or
// NotASubcommand.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// Lines for the program's own usage text, naming the subcommands.
extern const char* const kCommandLineSummary;
