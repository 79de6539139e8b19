// quillory scroll: a scroll drawn at random from a book file, as Make Scroll
// draws it, written as the scroll report or a spell file.
#pragma once

#include <ostream>
#include <span>

#include "cli/arguments.h"

// The options and other words "scroll" takes, as its parser reads them.
const TCommandSyntax& ScrollSyntax();

// Args are the words after "scroll". Returns the exit status.
int RunScrollCommand(std::span<char* const> args, std::ostream& out, std::ostream& err);
