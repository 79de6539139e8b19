// Reading the spell file an option or argument names.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "spells/spell_file_source.h"
#include "spells/spell_list.h"

// The command line reads files and named pipes (see TSourceKinds).
inline constexpr TSourceKinds kCommandLineKinds = TSourceKinds::RegularAndPipes;

// The list read from FileName; nil when it cannot be read, Reason then
// saying why ("does not exist", "is a directory", ...).
std::unique_ptr<TSpellList> ReadSpellFileNamed(const std::string& fileName, std::string& reason);

// The same, throwing TArgumentError, naming What (the option, or the
// argument's name) and the file, when the file cannot be read.
std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& fileName, std::string_view what);
