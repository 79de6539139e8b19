// quillory book: spell books made by the generator, as New Spell Book makes
// them, written as book reports or spell files.
#pragma once

#include <ostream>
#include <span>

#include "cli/arguments.h"

// The options and other words "book" takes, as its parser reads them.
const TCommandSyntax& BookSyntax();

// Args are the words after "book". Returns the exit status.
int RunBookCommand(std::span<char* const> args, std::ostream& out, std::ostream& err);
