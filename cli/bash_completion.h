// The bash completion script of the program, made from its option tables.
#pragma once

#include <string>

// Works with bash-completion's _init_completion when that is loaded, and
// without it in a plain bash.
std::string BashCompletionScript();
