// What a subcommand's exit status says.
#pragma once

#include <ostream>
#include <string_view>

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFindings = 1;     // check: something was reported
inline constexpr int ExitWriteFailed = 1;  // an output could not be written in full
inline constexpr int ExitBadArgument = 2;  // nothing was written

// "quillory book: <message>" on one line.
inline void ReportError(std::ostream& Err, std::string_view Command, std::string_view Message) {
    Err << "quillory " << Command << ": " << Message << '\n';
}
