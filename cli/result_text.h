// The command line's words for how a read or a write ended.
#pragma once

#include <string>

#include "spells/result.h"
#include "spells/spell_file_source.h"

// Why File, opened as the command line opens a spell file, cannot be read:
// "does not exist", "is a directory", "is a device, not a spell file", ...
std::string UnreadableReason(const TSpellFileSource& File);

// "cannot write "FILE"", with the system's reason when there is one.
std::string WriteFailureText(const std::string& FileName, const TResult& Result);
