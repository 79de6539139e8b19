#pragma once
// The screen's words for how a read, a write or a print ended.

#include <sys/types.h>

#include <string>

#include "spells/book_file.h"
#include "spells/result.h"

// The system's reason for a failure, as strerror gives it.
std::string ReasonText(const TResult& result);

// Why a print queue failed: "cannot reach the print system at SERVER: ...",
// "the queue is stopped: MESSAGE" or the print system's own words; empty for
// a port that names no queue.
std::string QueueReasonText(const TResult& result);

// A failure box's text: what failed, the name, and the system's reason
// (left out when the result has none).
std::string FailureText(const std::string& what, const std::string& name, const TResult& result);

// What was tried and why it failed, to follow "Could not print to ":
// "LPT1 (/dev/lp0): Permission denied", "book.txt: No such file or
// directory", "LPT2 (print queue office): ..." or "no file name given".
std::string PrintProblemText(const std::string& destination, const TResult& result);

// The words for a job a print queue took: "Sent to QUEUE as job N".
std::string JobSentText(const TResult& result);

// A box's text for a spell file opened as something that is no file of
// spells (a directory, a named pipe, a device): `mode` is what was opened.
std::string NotASpellFileText(const std::string& name, mode_t mode);

// Why the book file at Path opens no window: "NAME is not a Quillory book:
// line 3 cannot be read" (NAME its base name), a later format, a file of
// spells only, or the reason it could not be read. Empty for a book that
// opens.
std::string BookProblemText(const std::string& path, const TBookFileLoad& load);
