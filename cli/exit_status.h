// What a subcommand's exit status says.
#pragma once

#include <ostream>
#include <string_view>

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFindings = 1;     // check: something was reported
inline constexpr int kExitWriteFailed = 1;  // an output could not be written in full
inline constexpr int kExitNoSpells = 1;     // a spell file read gave no spell
inline constexpr int kExitBadArgument = 2;  // nothing was written

// "quillory book: <message>" on one line.
inline void ReportError(std::ostream& err, std::string_view command, std::string_view message) {
    err << "quillory " << command << ": " << message << '\n';
}
