// What shell completion offers, taken from the tables the command line is
// parsed with, so that a completion script cannot name an option the
// program does not know.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"

// The options the subcommand takes: its table, then --help.
std::vector<TOptionSpec> SubcommandOptions(const TSubcommand& subcommand);

// The subcommands' names, in the order of the usage text.
std::vector<std::string> SubcommandNames();

// The program's own options that stand alone on its line (--help,
// --version): those the screen program does not read.
std::vector<TOptionSpec> StandAloneOptions();

// The options' names, as "--master".
std::vector<std::string> OptionNames(std::span<const TOptionSpec> options);

// The names --specialty takes, in the order of the rules tables.
std::vector<std::string> SpecialtyNames();

// "--master" gives "master".
std::string_view WithoutDashes(std::string_view option);

// The words with Separator between them.
std::string Joined(const std::vector<std::string>& words, std::string_view separator);
