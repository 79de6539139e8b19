// What is wrong with one line of a spell file, as the reader sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Why the reader takes no spell from Line: each fault of its level and its
// name, or "empty line". Empty when the line gives a spell (whether it
// repeats an earlier one is for the caller to tell).
std::vector<std::string> SkipReasons(std::string_view line);

// Faults of a line that the reader takes without complaint but surely not as
// meant: a line feed inside it (lines end at a carriage return), so a file
// with line feeds alone reads as one line.
std::vector<std::string> LineWarnings(std::string_view line);
