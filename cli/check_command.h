// quillory check: every line of a spell file that the reader skips and why,
// and, for a given wizard, every spell that breaks that wizard's rules.
#pragma once

#include <ostream>
#include <span>

#include "cli/arguments.h"

// The options and other words "check" takes, as its parser reads them.
const TCommandSyntax& CheckSyntax();

// Args are the words after "check". Returns the exit status: 0 when nothing
// was found, 1 when something was.
int RunCheckCommand(std::span<char* const> args, std::ostream& out, std::ostream& err);
