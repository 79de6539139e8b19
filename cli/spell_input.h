// Reading the spell file an option or argument names.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "spells/spell_file_source.h"
#include "spells/spell_list.h"

// The command line reads files and named pipes (see TSourceKinds).
inline constexpr TSourceKinds kCommandLineKinds = TSourceKinds::RegularAndPipes;

// A spell file that was read but gave no spell from any of its lines: the
// command stops with kExitNoSpells rather than work on an empty list.
class TNoSpellsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The list read from FileName; nil when it cannot be read, Reason then
// saying why ("does not exist", "is a directory", ...). Throws
// TNoSpellsError when its lines give no spell.
std::unique_ptr<TSpellList> ReadSpellFileNamed(const std::string& fileName, std::string& reason);

// The same, throwing TArgumentError, naming What (the option, or the
// argument's name) and the file, when the file cannot be read.
std::unique_ptr<TSpellList> LoadNamedSpellFile(const std::string& fileName, std::string_view what);
