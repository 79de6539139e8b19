// What shell completion offers, taken from the tables the command line is
// parsed with, so that a completion script cannot name an option the
// program does not know.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"

// The options the subcommand takes: its table, then --help.
std::vector<TOptionSpec> SubcommandOptions(const TSubcommand& subcommand);

// The names --specialty takes, in the order of the rules tables.
std::vector<std::string> SpecialtyNames();

// "--master" gives "master".
std::string_view WithoutDashes(std::string_view option);

// The words with Separator between them.
std::string Joined(const std::vector<std::string>& words, std::string_view separator);
