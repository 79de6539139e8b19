// What is wrong with one line of a spell file, as the reader sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Why the reader takes no spell from Line: each fault of its level and its
// name, or "empty line". Empty when the line gives a spell (whether it
// repeats an earlier one is for the caller to tell).
std::vector<std::string> SkipReasons(std::string_view line);
