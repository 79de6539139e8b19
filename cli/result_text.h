// The command line's words for how a read, a write or a print job ended.
#pragma once

#include <string>

#include "spells/result.h"
#include "spells/spell_file_source.h"

// Why File, opened as the command line opens a spell file, cannot be read:
// "does not exist", "is a directory", "is a device, not a spell file", ...
std::string UnreadableReason(const TSpellFileSource& file);

// "cannot write "FILE"", with the system's reason when there is one and
// what became of the old content of a file written over ("...; its old
// content was put back"); "...: the reader is not reading" for a pipe or
// device that took nothing for a long while; where an earlier write's
// backup stops this one, where it is.
std::string WriteFailureText(const std::string& fileName, const TResult& result);

// For check: the backup of FILE an unfinished write left, and why it matters.
std::string LeftBackupText(const std::string& fileName, const std::string& backup);

// A print job's failure: "cannot print to queue "QUEUE": REASON", or, when
// no queue was named and the default could not be found, "no print queue
// named and no default one (REASON); name one with --print QUEUE ...".
std::string PrintFailureText(const TResult& result);
