// quillory scroll: a scroll drawn at random from a book file, as Make Scroll
// draws it, written as the scroll report or a spell file.
#pragma once

#include <ostream>
#include <span>

// Args are the words after "scroll". Returns the exit status.
int RunScrollCommand(std::span<char* const> args, std::ostream& out, std::ostream& err);
