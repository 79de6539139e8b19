// The zsh completion script of the program, made from its option tables.
#pragma once

#include <string>

std::string ZshCompletionScript();
