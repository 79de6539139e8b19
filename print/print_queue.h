// Raw jobs for the CUPS print system: the report's bytes reach the printer as
// they are, with no filter between.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spells/result.h"

// The user's default destination, found as lp finds it: LPDEST or PRINTER,
// the lpoptions default, then the print server's. Nothing when there is
// none or the print system cannot be asked; Problem then says why.
std::optional<std::string> DefaultPrintQueue(std::string& Problem);

// Sends Bytes to Queue as one raw job named Title and returns once CUPS has
// taken the whole job; it does not wait for the printing. The print queue
// step fails when the print system cannot be reached, the queue does not
// exist, is stopped or refuses the job; its Detail is the reason, CUPS's own
// words where it
// gave some. A job refused half-way is cancelled.
TResult SendRawJob(const std::string& Queue, const std::string& Title, std::string_view Bytes);
