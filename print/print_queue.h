// Raw jobs for the CUPS print system: the report's bytes reach the printer as
// they are, with no filter between.
#pragma once

#include <string>
#include <string_view>

#include "spells/result.h"

// A print queue looked for: its name, or the print queue step's failure
// that says why there is none.
struct TFoundQueue {
    std::string Name;
    TResult Result;

    explicit operator bool() const { return Result.Ok(); }
};

// The user's default destination, found as lp finds it: LPDEST or PRINTER,
// the lpoptions default, then the print server's. When there is none the
// print system could not be reached (Unreachable) or has no default
// (NoDefault, with its own words), and the result names no queue.
TFoundQueue DefaultPrintQueue();

// Sends bytes to queue as one raw job named title and returns once CUPS has
// taken the whole job, naming the queue and the job's number (JobTaken); it
// does not wait for the printing. The print queue
// step fails, naming the queue, when the print system cannot be reached, the
// queue does not exist, is stopped or refuses the job; Detail is then
// CUPS's own words, or the stopped queue's message. A job refused half-way
// is cancelled.
TResult SendRawJob(const std::string& queue, const std::string& title, std::string_view bytes);
