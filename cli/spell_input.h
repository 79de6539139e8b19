// Reading the spell file an option or argument names.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "spells/spell_list.h"

// The list LoadSpellFile reads from FileName. Throws TArgumentError, naming
// What (the option, or the argument's name) and the file, when the file
// cannot be read.
std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& FileName, std::string_view What);

// Why FileName cannot be read: "does not exist", "is a directory", ...
std::string UnreadableReason(const std::string& FileName);
