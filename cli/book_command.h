// quillory book: spell books made by the generator, as New Spell Book makes
// them, written as book reports or spell files.
#pragma once

#include <ostream>
#include <span>

// Args are the words after "book". Returns the exit status.
int RunBookCommand(std::span<char* const> args, std::ostream& out, std::ostream& err);
