// --format: which document a subcommand writes, and writing it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/output_choice.h"
#include "print/report_format.h"

inline constexpr TOptionSpec kFormatOption{"--format", true, false, TValueKind::Format};

// The words --format takes, in the order of the formats' values.
std::vector<std::string> ReportFormatWords();

// The format given, Text without --format. Throws TArgumentError for a word
// that names no format, and for a format other than text with --export
// (which writes spell files) or --print (a printer takes the text report).
TReportFormat ReadReportFormat(const TArguments& arguments, const TOutputChoice& output);

// Book(N) gives the N-th of Count books (from 1), which must stay alive
// until the next call.
using TNextBook = std::function<TDocumentBook(int number)>;

// Writes Count books in one document of Format to standard output or to
// --output, one book at a time, and notes on Err what the document had to
// leave out. The exit status: ExitSuccess or ExitWriteFailed.
int WriteFormattedBooks(std::string_view command, TReportFormat format, int count,
                        const TNextBook& book, int columns, bool showReferences,
                        const TOutputChoice& output, std::ostream& out, std::ostream& err);
